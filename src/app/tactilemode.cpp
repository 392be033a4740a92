/*
 * Turns an opened diagram into a tactile graphic file for the command line. RunTactileMode loads
 * the session, WriteTactileGraphic draws its first diagram and saves it, and messages and failures
 * go to the error stream while the exit code gives the outcome.
 */
#include "app/tactilemode.h"

#include <QDir>

namespace app {

bool WriteTactileGraphic(const DiagramSession &session, const QString &path, const views::TactileOptions &options,
                         QStringList *messages, QString *error)
{
    const model::CNode *diagram = session.firstDiagram();
    if (!diagram) {
        *error = QDir::toNativeSeparators(path) + QStringLiteral(": there is no diagram to draw");
        return false;
    }
    const views::TactileGraphic graphic(session.state(), *diagram, options);
    // Taken before saving, so the caller has the messages even when the file cannot be written.
    if (messages)
        *messages = graphic.messages();
    return graphic.save(path, error);
}

int RunTactileMode(const CommandLine &command, std::FILE *out, std::FILE *err)
{
    // A faulty command line or another mode is left to the common runner; past this point the mode
    // is Tactile.
    if (!command.error.isEmpty() || command.mode != Mode::Tactile)
        return RunCommandLineMode(command, out, err);
    DiagramSession session;
    if (!OpenForCommand(session, command, err))
        return ExitFailure;
    QStringList messages;
    QString error;
    const views::TactileOptions options{command.brailleLanguage, command.brailleGrade, command.letterPaper};
    const bool written = WriteTactileGraphic(session, command.output, options, &messages, &error);
    for (const QString &message : messages)
        WriteLine(err, QStringLiteral("talvora: ") + message);
    if (!written) {
        WriteLine(err, QStringLiteral("talvora: cannot write the tactile graphic: ") + error);
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace app
