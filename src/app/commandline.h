#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

namespace app {

class DiagramSession;

/// What the program was asked to do.
enum class Mode { Window, Outline, Convert, Svg, Tactile, Help, Version };

/// The parsed command line. `error` is set when the arguments are not understood.
struct CommandLine {
    Mode mode = Mode::Window;
    /// The diagram to open: the mode's FILE, or for the window every plain argument
    /// joined with spaces (a path with blanks may arrive unquoted).
    QString file;
    /// OUT of --convert, --svg and --tactile.
    QString output;
    /// --relationship-nodes: XMI keeps its relationships as nodes for this run only.
    bool relationshipNodes = false;
    /// --language, --grade, --letter: the tactile graphic's braille and paper.
    QString brailleLanguage = QStringLiteral("English");
    int brailleGrade = 1;
    bool letterPaper = false;
    QString error;
    /// --advanced-commands: the window shows its items hidden by design, for this run.
    bool advancedCommands = false;
};

/// Parses the arguments, the program's name first.
CommandLine ParseCommandLine(const QStringList &arguments);

/// The arguments of main() as text.
QStringList ArgumentsOf(int argc, char *argv[]);

QString UsageText();
QString VersionText();

/// Exit codes of the command-line modes.
enum ExitCode { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

/// Runs --outline, --convert, --svg, --help or --version, or reports a command line that was
/// not understood; needs no display. Writes results to `out` and messages to `err`.
/// Returns the exit code. The window and --tactile are run by the desktop module.
int RunCommandLineMode(const CommandLine &command, std::FILE *out = stdout, std::FILE *err = stderr);

/// Writes `text` and a line feed, in UTF-8.
void WriteLine(std::FILE *stream, const QString &text);

/// Opens command.file into `session` as the command-line modes do; false after saying why on `err`.
bool OpenForCommand(DiagramSession &session, const CommandLine &command, std::FILE *err);

} // namespace app
