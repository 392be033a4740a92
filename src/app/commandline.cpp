#include "app/commandline.h"

#include "app/diagramsession.h"

#include <QCoreApplication>

namespace app {

namespace {

bool isOption(const QString &argument)
{
    return argument.startsWith(u'-') && argument.size() > 1;
}

void write(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

void writeLine(std::FILE *stream, const QString &text)
{
    write(stream, text.toUtf8() + '\n');
}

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
    bool hasOutput = false;
    bool optionsEnded = false;
    QString tactileOption;
    const auto fail = [&command](const QString &message) {
        if (command.error.isEmpty())
            command.error = message;
    };
    const auto setMode = [&](Mode mode, const QString &option) {
        if (command.mode != Mode::Window && command.mode != mode)
            fail(QStringLiteral("%1 cannot be combined with another mode").arg(option));
        command.mode = mode;
    };

    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const auto value = [&](const QString &option) {
            if (i + 1 >= arguments.size()) {
                fail(QStringLiteral("%1 needs a file name").arg(option));
                return QString();
            }
            return arguments.at(++i);
        };
        if (optionsEnded || !isOption(argument)) {
            plain << argument;
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (argument == u"--help" || argument == u"-h") {
            return onlyMode(Mode::Help);
        } else if (argument == u"--version") {
            return onlyMode(Mode::Version);
        } else if (argument == u"--outline") {
            setMode(Mode::Outline, argument);
            command.file = value(argument);
        } else if (argument == u"--convert") {
            setMode(Mode::Convert, argument);
            command.file = value(argument);
        } else if (argument == u"--svg") {
            setMode(Mode::Svg, argument);
            command.file = value(argument);
        } else if (argument == u"--tactile") {
            setMode(Mode::Tactile, argument);
            command.file = value(argument);
        } else if (argument == u"-o" || argument == u"--output") {
            command.output = value(argument);
            hasOutput = true;
        } else if (argument == u"--language") {
            command.brailleLanguage = value(argument);
            tactileOption = argument;
        } else if (argument == u"--grade") {
            const QString grade = value(argument);
            if (grade != u"1" && grade != u"2")
                fail(QStringLiteral("--grade is 1 or 2"));
            command.brailleGrade = grade == u"2" ? 2 : 1;
            tactileOption = argument;
        } else if (argument == u"--letter") {
            command.letterPaper = true;
            tactileOption = argument;
        } else if (argument == u"--relationship-nodes") {
            command.relationshipNodes = true;
        } else if (argument == u"--advanced-commands") {
            command.advancedCommands = true;
        } else {
            fail(QStringLiteral("unknown option %1").arg(argument));
        }
    }

    if (!tactileOption.isEmpty() && command.mode != Mode::Tactile)
        fail(QStringLiteral("%1 is used with --tactile").arg(tactileOption));
    switch (command.mode) {
    case Mode::Window:
        if (hasOutput)
            fail(QStringLiteral("-o is used with --convert, --svg or --tactile"));
        command.file = plain.join(u' ');
        break;
    case Mode::Outline:
        if (hasOutput)
            fail(QStringLiteral("-o is used with --convert, not with --outline"));
        [[fallthrough]];
    case Mode::Convert:
    case Mode::Svg:
    case Mode::Tactile: {
        const bool needsOutput = command.mode != Mode::Outline;
        if (!plain.isEmpty())
            fail(QStringLiteral("unexpected argument %1").arg(plain.first()));
        if (command.mode == Mode::Convert && !hasOutput)
            fail(QStringLiteral("--convert needs -o OUT.osd"));
        if (command.mode == Mode::Svg && !hasOutput)
            fail(QStringLiteral("--svg needs -o OUT.svg"));
        if (command.mode == Mode::Tactile && !hasOutput)
            fail(QStringLiteral("--tactile needs -o OUT.svg or -o OUT.pdf"));
        if (command.file.isEmpty() || (needsOutput && command.output.isEmpty()))
            fail(QStringLiteral("a file name is empty"));
        break;
    }
    default:
        break;
    }
    return command;
}

QString UsageText()
{
    return QStringLiteral(
        "Usage:\n"
        "  talvora [FILE]                          start Talvora, opening FILE\n"
        "  talvora --outline FILE                  print the diagram's text view (UTF-8, CR LF)\n"
        "  talvora --convert FILE -o OUT.osd       save FILE as a diagram document\n"
        "  talvora --svg FILE -o OUT.svg           write the graphical view of FILE's first diagram\n"
        "  talvora --tactile FILE -o OUT.svg|.pdf  write a tactile graphic of FILE's first diagram\n"
        "                                          with braille labels (A4; --letter for Letter,\n"
        "                                          --language English|Italian|Dutch|German,\n"
        "                                          --grade 1 uncontracted (default) or 2 contracted)\n"
        "  talvora --relationship-nodes ...        with any mode: keep an XMI file's\n"
        "                                          relationships as nodes for this run\n"
        "  talvora --advanced-commands [FILE]      start Talvora showing the menu items that\n"
        "                                          are hidden by design (self-voicing and others)\n"
        "  talvora --help | --version\n"
        "FILE is a diagram document (.osd), an XMI 1.0 to 2.5.1 file (a UML 2 .uml model with its .notation\n"
        "or .aird beside it), PlantUML text (.puml), or a recognition tool's output.\n"
        "Exit status: 0 done, 1 the file could not be opened or saved, 2 bad command line.");
}

QString VersionText()
{
    return QStringLiteral("talvora 0.4.0");
}

int RunCommandLineMode(const CommandLine &command, std::FILE *out, std::FILE *err)
{
    if (!command.error.isEmpty()) {
        writeLine(err, QStringLiteral("talvora: ") + command.error);
        writeLine(err, UsageText());
        return ExitUsage;
    }
    switch (command.mode) {
    case Mode::Help:
        writeLine(out, UsageText());
        return ExitOk;
    case Mode::Version:
        writeLine(out, VersionText());
        return ExitOk;
    case Mode::Window:
        writeLine(err, UsageText());
        return ExitUsage;
    case Mode::Outline:
    case Mode::Convert:
    case Mode::Svg:
    case Mode::Tactile:
        break;
    }

    DiagramSession session;
    QString error;
    if (!session.open(command.file, DiagramSession::Options{command.relationshipNodes}, &error)) {
        writeLine(err, QStringLiteral("talvora: cannot open ") + error);
        return ExitFailure;
    }
    if (command.mode == Mode::Outline) {
        // The text holds its CR LF line ends already, exactly as the view shows them.
        write(out, session.outline().toUtf8());
        if (std::fflush(out) != 0 || std::ferror(out)) {
            writeLine(err, QStringLiteral("talvora: cannot write the outline"));
            return ExitFailure;
        }
        return ExitOk;
    }
    if (command.mode == Mode::Svg) {
        if (!session.writeGraphicalView(command.output, &error)) {
            writeLine(err, QStringLiteral("talvora: cannot write the picture: ") + error);
            return ExitFailure;
        }
        return ExitOk;
    }
    if (command.mode == Mode::Tactile) {
        QStringList messages;
        const views::TactileOptions options{command.brailleLanguage, command.brailleGrade, command.letterPaper};
        const bool written = session.writeTactileGraphic(command.output, options, &messages, &error);
        for (const QString &message : messages)
            writeLine(err, QStringLiteral("talvora: ") + message);
        if (!written) {
            writeLine(err, QStringLiteral("talvora: cannot write the tactile graphic: ") + error);
            return ExitFailure;
        }
        return ExitOk;
    }
    if (!session.save(command.output, &error)) {
        writeLine(err, QStringLiteral("talvora: cannot save ") + error);
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace app
