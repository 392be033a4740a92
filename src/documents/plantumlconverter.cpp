/*
 * Turns PlantUML text into XMI by running the plantuml program as a child process with the text on
 * its standard input. ConvertPlantUml finds the program and runs it once for the XMI. Only when
 * that run ends without usable XMI does it run the program again with -syntax, and diagnosis turns
 * that answer into the message for the user. IsPlantUmlText starts no process: it judges by the
 * file suffix, then by the start of the text.
 */
#include "documents/plantumlconverter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace documents {

namespace {

struct Run {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

Run runPlantUml(const QString &program, const QStringList &arguments, const QByteArray &input, int timeoutMs)
{
    Run run;
    QProcess process;
    process.start(program, arguments);
    // Each wait gets the full timeoutMs, so one run may take nearly twice as long. A run that
    // fails to start, is killed or crashes comes back with finished false.
    if (!process.waitForStarted(timeoutMs))
        return run;
    process.write(input);
    // Signals the end of the input; the program reads its standard input to the end and would
    // otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

PlantUmlResult failure(const QString &message)
{
    PlantUmlResult result;
    result.message = message;
    return result;
}

/// PlantUML's own answer to "-syntax": "ERROR", the 0-based line and the message; or the kind of
/// diagram ("SEQUENCE", "CLASS", ...) and a summary.
QString diagnosis(const QByteArray &syntax, const QByteArray &errors)
{
    const QStringList lines = QString::fromUtf8(syntax).split(u'\n', Qt::SkipEmptyParts);
    if (lines.value(0).trimmed() == u"ERROR") {
        bool number = false;
        const int line = lines.value(1).trimmed().toInt(&number);
        const QString message = lines.value(2).trimmed();
        return number ? QStringLiteral("PlantUML found an error in line %1: %2").arg(line + 1).arg(message)
                      : QStringLiteral("PlantUML found an error: %1").arg(message);
    }
    const QString kind = lines.value(0).trimmed().toLower();
    if (!kind.isEmpty() && kind != u"class" && kind != u"description" && kind != u"state") {
        return QStringLiteral("PlantUML cannot export %1 diagrams to XMI; only class, use case and state diagrams can be opened")
            .arg(kind);
    }
    // Neither a syntax error nor an unsupported kind explains the failure, so the first line of
    // the conversion's own error output is added when there is one.
    const QString first = QString::fromUtf8(errors).section(u'\n', 0, 0).trimmed();
    return QStringLiteral("PlantUML could not convert the diagram%1").arg(first.isEmpty() ? QString() : QStringLiteral(": ") + first);
}

} // namespace

bool IsPlantUmlText(const QString &path, const QByteArray &text)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"puml" || suffix == u"plantuml" || suffix == u"pu")
        return true;
    QByteArray start = text.left(256);
    // trimmed() does not remove a byte order mark, so it has to go first.
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    return start.trimmed().startsWith("@startuml");
}

PlantUmlResult ConvertPlantUml(const QByteArray &text, const PlantUmlOptions &options)
{
    const QString program = QFileInfo(options.program).isAbsolute() ? options.program
                                                                     : QStandardPaths::findExecutable(options.program);
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
        return failure(QStringLiteral("PlantUML is not installed: install the Debian package plantuml "
                                      "(sudo apt install plantuml) to open PlantUML text"));
    }
    const QString seconds = QString::number(options.timeoutMs / 1000.0);
    const Run conversion = runPlantUml(program, {QStringLiteral("-txmi:star"), QStringLiteral("-charset"), QStringLiteral("UTF-8"), QStringLiteral("-pipe")}, text, options.timeoutMs);
    if (!conversion.finished)
        return failure(QStringLiteral("PlantUML did not finish within %1 seconds and was stopped").arg(seconds));
    if (conversion.exitCode == 0 && conversion.output.trimmed().startsWith('<')) {
        PlantUmlResult result;
        result.ok = true;
        result.xmi = conversion.output;
        return result;
    }
    const Run syntax = runPlantUml(program, {QStringLiteral("-syntax"), QStringLiteral("-charset"), QStringLiteral("UTF-8"), QStringLiteral("-pipe")}, text, options.timeoutMs);
    if (!syntax.finished)
        return failure(QStringLiteral("PlantUML did not finish within %1 seconds and was stopped").arg(seconds));
    return failure(diagnosis(syntax.output, conversion.errors));
}

} // namespace documents
