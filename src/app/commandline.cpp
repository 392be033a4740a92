/*
 * Turns the program's arguments into a CommandLine and runs the modes that need no window.
 * ParseCommandLine does not stop at a mistake: it keeps the first message in the error field and
 * reads on, so a caller must look at that field before trusting the rest. RunCommandLineMode does
 * so first, then answers help and version at once. For the other modes it opens the file into a
 * DiagramSession and writes an outline, a picture or a converted document from it. Results go to
 * one stream and messages to the other, and the exit code tells bad usage from a failed file.
 */
#include "app/commandline.h"

#include "app/diagramsession.h"
#include "app/programversion.h"
#include "documents/savefile.h"

#include <QCoreApplication>

namespace app {

namespace {

// A lone "-" has length 1 and so counts as a plain argument or as an option's value. "--" does
// count as an option, and the parser's chain gives it its meaning.
bool isOption(const QString &argument)
{
    return argument.startsWith(u'-') && argument.size() > 1;
}

// The count from fwrite is dropped here. A caller that must know whether the bytes arrived checks
// the stream afterwards, as the outline mode does with fflush and ferror.
void write(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// Starts from a fresh CommandLine, so options and errors gathered earlier in the parse do not
// carry over.
CommandLine onlyMode(Mode mode)
{
    CommandLine command;
    command.mode = mode;
    return command;
}

} // namespace

QStringList ArgumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

CommandLine ParseCommandLine(const QStringList &arguments)
{
    CommandLine command;
    QStringList plain;
    QString modeOption;
    QString tactileOption;
    bool hasOutput = false;
    // Only the first message is kept, since later ones are often just its consequences. The checks
    // after the loop rely on this and may fail again without hiding the real cause.
    const auto fail = [&command](const QString &message) {
        if (command.error.isEmpty())
            command.error = message;
    };
    // Repeating one mode is accepted; a different second mode is an error. The message is built
    // before modeOption is overwritten, so "--svg a --outline" reports "--outline cannot be
    // combined with --svg".
    const auto setMode = [&](Mode mode, const QString &option) {
        if (command.mode != Mode::Window && command.mode != mode)
            fail(QStringLiteral("%1 cannot be combined with %2").arg(option, modeOption));
        command.mode = mode;
        modeOption = option;
    };

    bool optionsEnded = false;
    // Starts at 1 because entry 0 is the program's name. The value lambda below also advances i
    // when it consumes the following argument.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (optionsEnded || !isOption(argument)) {
            plain << argument;
            continue;
        }
        // "--output=FILE" is "--output FILE"; a value that looks like an option is taken for a
        // forgotten one, so that "-o --outline" does not write over a file named "--outline".
        const qsizetype equals = argument.startsWith(u"--") ? argument.indexOf(u'=') : -1;
        const QString option = equals < 0 ? argument : argument.left(equals);
        // The text after "=" is taken as it is, even when it is empty or starts with "-";
        // otherwise the next argument is consumed. On failure i stays put, so in "-o --outline"
        // the second word is still parsed as a mode.
        const auto value = [&](const QString &what) {
            if (equals >= 0)
                return argument.mid(equals + 1);
            if (i + 1 >= arguments.size() || isOption(arguments.at(i + 1))) {
                fail(QStringLiteral("%1 needs %2").arg(option, what));
                return QString();
            }
            return arguments.at(++i);
        };
        const auto noValue = [&] {
            if (equals >= 0)
                fail(QStringLiteral("%1 takes no value").arg(option));
        };

        if (option == u"--") {
            optionsEnded = true;
        } else if (option == u"--help" || option == u"-h") {
            // Help wins over whatever came before it: "--bogus --help" prints the usage and exits
            // with 0, because the recorded error is left behind with the old command. Arguments
            // after it are not read. The version option works the same way.
            return onlyMode(Mode::Help);
        } else if (option == u"--version") {
            return onlyMode(Mode::Version);
        } else if (option == u"--outline") {
            noValue();
            setMode(Mode::Outline, option);
        } else if (option == u"--convert") {
            noValue();
            setMode(Mode::Convert, option);
        } else if (option == u"--svg") {
            noValue();
            setMode(Mode::Svg, option);
        } else if (option == u"--tactile") {
            noValue();
            setMode(Mode::Tactile, option);
        } else if (option == u"-o" || option == u"--output") {
            command.output = value(QStringLiteral("a file name"));
            hasOutput = true;
        } else if (option == u"--language") {
            // The name is stored as typed; the parser does not compare it with the languages that
            // the usage text lists.
            command.brailleLanguage = value(QStringLiteral("a language"));
            tactileOption = option;
        } else if (option == u"--grade") {
            const QString grade = value(QStringLiteral("1 or 2"));
            if (!grade.isEmpty() && grade != u"1" && grade != u"2")
                fail(QStringLiteral("--grade is 1 or 2, not %1").arg(grade));
            // "--grade 3" also ends up as 1 here, but the error is already set, and that is what
            // callers act on.
            command.brailleGrade = grade == u"2" ? 2 : 1;
            tactileOption = option;
        } else if (option == u"--letter") {
            noValue();
            command.letterPaper = true;
            tactileOption = option;
        } else if (option == u"--relationship-nodes") {
            noValue();
            command.relationshipNodes = true;
        } else if (option == u"--advanced-commands") {
            noValue();
            command.advancedCommands = true;
        } else {
            fail(QStringLiteral("unknown option %1").arg(option));
        }
    }

    // Checked after the loop because options may stand before the mode: "--grade 2 --tactile" is
    // as good as the reverse. tactileOption holds the last such option seen, and the message names
    // that one.
    if (!tactileOption.isEmpty() && command.mode != Mode::Tactile)
        fail(QStringLiteral("%1 is used with --tactile").arg(tactileOption));
    if (command.mode == Mode::Window) {
        if (hasOutput)
            fail(QStringLiteral("-o is used with --outline, --convert, --svg or --tactile"));
        // "my shop.osd" typed without quotes arrives as two arguments and becomes one path again.
        // Returning here skips the file checks below, as the window may start without a file.
        command.file = plain.join(u' ');
        return command;
    }
    if (plain.isEmpty())
        fail(QStringLiteral("%1 needs a file name").arg(modeOption));
    else if (plain.size() > 1)
        fail(QStringLiteral("unexpected argument %1: %2 opens one file").arg(plain.at(1), modeOption));
    else
        command.file = plain.first();
    if (!hasOutput) {
        if (command.mode == Mode::Convert)
            fail(QStringLiteral("--convert needs -o OUT.osd"));
        else if (command.mode == Mode::Svg)
            fail(QStringLiteral("--svg needs -o OUT.svg"));
        else if (command.mode == Mode::Tactile)
            fail(QStringLiteral("--tactile needs -o OUT.svg or -o OUT.pdf"));
    }
    // Catches names given as empty strings, such as "" or "--output=". When the file is missing
    // altogether, the more exact message above has been recorded first and stays.
    if (command.file.isEmpty() || (hasOutput && command.output.isEmpty()))
        fail(QStringLiteral("a file name is empty"));
    return command;
}

QString UsageText()
{
    return QStringLiteral(
        "Usage: talvora [OPTION...] [FILE]\n"
        "Modes (at most one; without one the window starts, opening FILE):\n"
        "  --outline FILE [-o OUT.txt]    print the diagram's text view (UTF-8, CR LF), or write it to OUT.txt\n"
        "  --convert FILE -o OUT.osd      save FILE as a diagram document\n"
        "  --svg FILE -o OUT.svg          write the graphical view of FILE's first diagram\n"
        "  --tactile FILE -o OUT.svg|.pdf write a tactile graphic of FILE's first diagram with braille labels\n"
        "  --help, -h | --version\n"
        "Options, in any order, before or after the mode and FILE:\n"
        "  -o, --output FILE              where a mode writes (--output=FILE also works)\n"
        "  --relationship-nodes           with any mode: keep an XMI file's relationships as nodes for this run\n"
        "  --advanced-commands            start the window showing the menu items hidden by design\n"
        "  --letter                       with --tactile: a US Letter page instead of A4\n"
        "  --language NAME                with --tactile: English (default), Italian, Dutch or German\n"
        "  --grade 1|2                    with --tactile: uncontracted (1, default) or contracted braille\n"
        "  --                             what follows is FILE, even when it starts with -\n"
        "FILE is a diagram document (.osd), an XMI 1.0 to 2.5.1 file (a UML 2 .uml model with its .notation\n"
        "or .aird beside it), PlantUML text (.puml), or a recognition tool's output.\n"
        "Examples:\n"
        "  talvora shop.osd\n"
        "  talvora --advanced-commands shop.osd\n"
        "  talvora --outline model.xmi > model.txt\n"
        "  talvora --outline model.xmi -o model.txt\n"
        "  talvora --convert model.xmi -o model.osd --relationship-nodes\n"
        "  talvora --svg model.xmi -o model.svg\n"
        "  talvora --tactile model.osd -o model.pdf --language German --grade 2\n"
        "Exit status: 0 done, 1 the file could not be opened or saved, 2 bad command line.");
}

QString VersionText()
{
    return QStringLiteral("talvora ") + ProgramVersion();
}

void WriteLine(std::FILE *stream, const QString &text)
{
    write(stream, text.toUtf8() + '\n');
}

bool OpenForCommand(DiagramSession &session, const CommandLine &command, std::FILE *err)
{
    documents::FileError openError;
    if (session.open(command.file, command.relationshipNodes, &openError))
        return true;
    WriteLine(err, QStringLiteral("talvora: cannot open ") + openError.text());
    return false;
}

int RunCommandLineMode(const CommandLine &command, std::FILE *out, std::FILE *err)
{
    // Must come before the switch: after a mistake the mode may still be Window or
    // half-understood, and nothing should be opened or written for it.
    if (!command.error.isEmpty()) {
        WriteLine(err, QStringLiteral("talvora: ") + command.error);
        WriteLine(err, QStringLiteral("Try 'talvora --help' for the modes and options."));
        return ExitUsage;
    }
    switch (command.mode) {
    case Mode::Help:
        WriteLine(out, UsageText());
        return ExitOk;
    case Mode::Version:
        WriteLine(out, VersionText());
        return ExitOk;
    case Mode::Window:
    case Mode::Tactile:
        // run by the desktop module, never here
        WriteLine(err, UsageText());
        return ExitUsage;
    case Mode::Outline:
    case Mode::Convert:
    case Mode::Svg:
        break;
    }

    DiagramSession session;
    // OpenForCommand has already written the reason to err, so only the exit code is left to give.
    if (!OpenForCommand(session, command, err))
        return ExitFailure;
    if (command.mode == Mode::Outline) {
        // The text holds its CR LF line ends already, exactly as the view shows them.
        const QByteArray outline = session.outline().toUtf8();
        // The parser rejects an empty name after -o, so for a parsed command an empty output means
        // that no -o was given and the text goes to the stream.
        if (!command.output.isEmpty()) {
            QString error;
            // A short write counts as a failure: the lambda gives true only when every byte was
            // accepted.
            const auto writeOutline = [&outline](QIODevice &file) { return file.write(outline) == outline.size(); };
            if (!documents::WriteFileSafely(command.output, writeOutline, &error)) {
                WriteLine(err, QStringLiteral("talvora: cannot write the outline: ") + error);
                return ExitFailure;
            }
            return ExitOk;
        }
        // Uses write and not WriteLine, which would add a line feed; the stream thus gets the same
        // bytes as a file named with -o.
        write(out, outline);
        // The stream buffers, so a full disk or a closed pipe may show only when it is flushed.
        // ferror also catches an error from the fwrite before it.
        if (std::fflush(out) != 0 || std::ferror(out)) {
            WriteLine(err, QStringLiteral("talvora: cannot write the outline"));
            return ExitFailure;
        }
        return ExitOk;
    }
    QString error;
    if (command.mode == Mode::Svg) {
        if (!session.writeGraphicalView(command.output, &error)) {
            WriteLine(err, QStringLiteral("talvora: cannot write the picture: ") + error);
            return ExitFailure;
        }
        return ExitOk;
    }
    // Only Convert reaches this point, as Outline and Svg have returned above.
    if (!session.save(command.output, &error)) {
        WriteLine(err, QStringLiteral("talvora: cannot save ") + error);
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace app
