// The command line as the user types it: options in any order around the mode and its file,
// "--" before a file that starts with "-", and a clear message for what is not understood.

#include "app/commandline.h"

#include <gtest/gtest.h>

using app::Mode;

namespace {

// Feeds argument lists to the command line parser and checks what comes back: the mode, file and
// option fields, or the error text. Every list goes through parse(), which puts the program name
// in front, so the tests write only what follows it. Two tests walk tables, one of lines that must
// parse without an error and one of lines that must be refused. The other two cover help and
// version, which override faults elsewhere on the line, and the usage text.
app::CommandLine parse(const QStringList &arguments)
{
    return app::ParseCommandLine(QStringList{QStringLiteral("talvora")} + arguments);
}

TEST(CommandLine, OptionsComeInAnyOrder)
{
    // An empty `output` or `file` means none is expected. QString treats null and empty as equal,
    // so a field never set also matches "".
    struct Case {
        QStringList arguments;
        Mode mode;
        QString file;
        QString output;
        bool relationshipNodes;
    };
    // The place of "--" decides the mode: before it "--outline" selects Outline, after it the same
    // word is a plain file name and the mode stays Window. Repeating one mode is accepted, while
    // two different modes are refused in the next test.
    const Case cases[] = {
        {{"--convert", "--relationship-nodes", "m.xmi", "-o", "m.osd"}, Mode::Convert, "m.xmi", "m.osd", true},
        {{"--relationship-nodes", "--convert", "m.xmi", "-o", "m.osd"}, Mode::Convert, "m.xmi", "m.osd", true},
        {{"--convert", "m.xmi", "-o", "m.osd", "--relationship-nodes"}, Mode::Convert, "m.xmi", "m.osd", true},
        {{"-o", "m.osd", "--convert", "m.xmi"}, Mode::Convert, "m.xmi", "m.osd", false},
        {{"m.xmi", "--convert", "--output", "m.osd"}, Mode::Convert, "m.xmi", "m.osd", false},
        {{"--convert", "m.xmi", "--output=m.osd"}, Mode::Convert, "m.xmi", "m.osd", false},
        {{"--outline", "m.xmi"}, Mode::Outline, "m.xmi", "", false},
        {{"--outline", "m.xmi", "-o", "m.txt"}, Mode::Outline, "m.xmi", "m.txt", false},
        {{"--outline", "--", "-odd.osd"}, Mode::Outline, "-odd.osd", "", false},
        {{"--", "--outline"}, Mode::Window, "--outline", "", false},
        {{"--relationship-nodes", "--svg", "d.osd", "-o", "d.svg"}, Mode::Svg, "d.osd", "d.svg", true},
        {{"--outline", "a.osd", "--outline"}, Mode::Outline, "a.osd", "", false},
        // The window takes every plain argument as one path: a path with blanks may arrive unquoted.
        {{"My", "Diagrams/shop.osd"}, Mode::Window, "My Diagrams/shop.osd", "", false},
        {{}, Mode::Window, "", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const app::CommandLine command = parse(c.arguments);
        // Compared as std::string so that a failure prints the parser's message readably.
        EXPECT_EQ(command.error.toStdString(), "");
        EXPECT_EQ(command.mode, c.mode);
        EXPECT_EQ(command.file, c.file);
        EXPECT_EQ(command.output, c.output);
        EXPECT_EQ(command.relationshipNodes, c.relationshipNodes);
    }

    // The table has no columns for the tactile options. This line also mixes both ways of giving a
    // value, "--grade 2" and "--language=German", on either side of the mode.
    const app::CommandLine tactile =
        parse({"--grade", "2", "--tactile", "d.osd", "--language=German", "-o", "d.pdf", "--letter"});
    EXPECT_EQ(tactile.error.toStdString(), "");
    EXPECT_EQ(tactile.mode, Mode::Tactile);
    EXPECT_EQ(tactile.brailleGrade, 2);
    EXPECT_EQ(tactile.brailleLanguage, QStringLiteral("German"));
    EXPECT_TRUE(tactile.letterPaper);
    EXPECT_TRUE(parse({"--advanced-commands", "shop.osd"}).advancedCommands);
}

TEST(CommandLine, WhatIsNotUnderstoodIsSaidPlainly)
{
    // In "--convert -o b.osd" the -o consumes b.osd, so what is missing is the file to convert. A
    // second plain argument is refused after a mode, whereas the window joins them into one path.
    const std::pair<QStringList, const char *> cases[] = {
        {{"--outline", "a.osd", "--colour"}, "unknown option --colour"},
        {{"-x", "a.osd"}, "unknown option -x"},
        {{"--outline"}, "--outline needs a file name"},
        {{"--convert", "-o", "b.osd"}, "--convert needs a file name"},
        {{"--convert", "a.osd"}, "--convert needs -o OUT.osd"},
        {{"--svg", "a.osd"}, "--svg needs -o OUT.svg"},
        {{"--tactile", "a.osd"}, "--tactile needs -o OUT.svg or -o OUT.pdf"},
        // A missing value, also where the next word is another option rather than a file.
        {{"--convert", "a.osd", "-o"}, "-o needs a file name"},
        {{"--convert", "a.osd", "-o", "--relationship-nodes"}, "-o needs a file name"},
        {{"--tactile", "a.osd", "-o", "a.pdf", "--language"}, "--language needs a language"},
        {{"--tactile", "a.osd", "-o", "a.pdf", "--grade", "3"}, "--grade is 1 or 2, not 3"},
        {{"--outline", "a.osd", "--convert"}, "--convert cannot be combined with --outline"},
        {{"--outline", "a.osd", "b.osd"}, "unexpected argument b.osd"},
        {{"--outline", "a.osd", "--relationship-nodes=yes"}, "--relationship-nodes takes no value"},
        {{"shop.osd", "-o", "x.osd"}, "-o is used with --outline, --convert, --svg or --tactile"},
        {{"--outline", "a.osd", "--letter"}, "--letter is used with --tactile"},
        {{"--convert", "a.osd", "--output="}, "a file name is empty"},
        {{"--outline", ""}, "a file name is empty"},
    };
    for (const auto &[arguments, message] : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        // Each row holds only a part of the message, so the wording around it may change. An empty
        // error still fails, because no row's text is empty.
        EXPECT_TRUE(parse(arguments).error.contains(QLatin1String(message))) << parse(arguments).error.toStdString();
    }
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse)
{
    // Both an unknown option and a missing file would be errors here, yet help is chosen.
    EXPECT_EQ(parse({"--outline", "--colour", "--help"}).mode, Mode::Help);
    EXPECT_EQ(parse({"-h"}).mode, Mode::Help);
    EXPECT_TRUE(parse({"--convert", "--version"}).error.isEmpty());
    EXPECT_EQ(parse({"--convert", "--version"}).mode, Mode::Version);
    // After "--" they are file names.
    EXPECT_EQ(parse({"--outline", "--", "--help"}).file, QStringLiteral("--help"));
}

TEST(CommandLine, HelpShowsEveryModeWithAnExample)
{
    const QString usage = app::UsageText();
    for (const char *mode : {"--outline", "--convert", "--svg", "--tactile", "--advanced-commands"}) {
        // For --svg this looks for a line starting "  talvora --svg ". The closing blank keeps a
        // longer option with the same beginning from matching.
        const QString example = QStringLiteral("\n  talvora ") + QLatin1String(mode) + u' ';
        EXPECT_TRUE(usage.contains(example)) << mode;
    }
    // The blanks around "--" matter: without them any long option would satisfy the check.
    for (const char *option : {"-o, --output", "--relationship-nodes", "--letter", "--language", "--grade", "  -- "})
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
}

} // namespace
