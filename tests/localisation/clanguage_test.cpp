// Loading language sections: the failure rules, the settings and the choice of section.
#include "languagefixture.h"

#include "localisation/clanguage.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>

#include <memory>

using localisation::cLanguage;
using namespace localisation::testing;

namespace {

// The same string serves as the item key in the language table and as the label's "tag" property;
// that match is how a caption finds its control.
const QString LabelTag = QStringLiteral("frmMain.lblNodeList");
const QString NoConnections = QStringLiteral("No connections");

// German stands first, so a test that ends up in English got there by name and not by position.
// English has no entry for NoConnections, so a lookup there answers the key, which tells the two
// tables apart: "Keine Verbindungen" against "No connections".
QByteArray GermanAndEnglish()
{
    return NamedSection(QStringLiteral("German"), {{QStringLiteral("frmMain"), QStringLiteral("Talvora DE")},
                                                   {LabelTag, QStringLiteral("Aktueller K&noten")},
                                                   {NoConnections, QStringLiteral("Keine Verbindungen")}})
        + NamedSection(QStringLiteral("English"), {{QStringLiteral("frmMain"), QStringLiteral("Talvora")},
                                                   {LabelTag, QStringLiteral("Current &node")}});
}

// A main window with one tagged label, as the program's window would have.
struct MainWindow
{
    MainWindow()
    {
        // The object name matters as much as the tag: loading a language reaches windows by their
        // frm... name, and the title is looked up under that same name.
        window.setObjectName(QStringLiteral("frmMain"));
        window.setWindowTitle(QStringLiteral("built-in title"));
        label = new QLabel(QStringLiteral("built-in label"), &window);
        label->setProperty("tag", LabelTag);
    }
    QMainWindow window;
    QLabel *label = nullptr;
};

// One row of the failure table: the file to put in place, the language to ask for, and the state
// expected afterwards. The expected fields are checked after German has already been applied, so a
// label still in German means that the load touched no window.
struct FailureCase
{
    const char *name;
    QByteArray file;  // empty: no file at all
    QString requested;
    // Expected result of LoadLanguage; errorString() must be empty exactly when this is true.
    bool complete;
    // Expected language() afterwards. It stays at German when the file cannot be read or parsed,
    // and moves to the section tried once the search for one has begun, even if that load then
    // fails.
    QString language;
    QString label;                        // the label's caption afterwards
    std::vector<std::pair<QString, QString>> texts;  // key -> what GetText answers
};

// Keeps test names readable where ctest lists them.
void PrintTo(const FailureCase &test, std::ostream *out)
{
    *out << test.name;
}

const QString Italian = QStringLiteral("Italian");
// These two items precede whatever a case inserts, and After follows it. A load that stops in the
// middle therefore has "A" in its table but not "C", which shows where it stopped.
const QByteArray Before = "<item key=\"frmMain.lblNodeList\">Nodo &amp;corrente</item><item key=\"A\">a</item>";
const QByteArray After = "<item key=\"C\">c</item>";
const QByteArray Good = "name=\"Italian\" font=\"DejaVu Sans\" charset=\"0\"";

// The attributes go in unescaped, so a case can omit or spoil one. The complete English section
// that follows shows that a broken Italian section is reported and not replaced by English.
QByteArray ItalianWith(const QByteArray &attributes, const QByteArray &middle)
{
    return LanguagesFile("<language " + attributes + ">" + Before + middle + After + "</language>"
                         + NamedSection(QStringLiteral("English"), {{LabelTag, QStringLiteral("Current &node")}}));
}

class LoadLanguageFailures : public LanguageTest, public ::testing::WithParamInterface<FailureCase>
{
};

// Each case starts from German fully applied, so that "nothing changes" and "stops and
// keeps what was done" are visible.
TEST_P(LoadLanguageFailures, StopsAtTheFirstFailureAndKeepsWhatWasDone)
{
    const FailureCase &test = GetParam();
    // The window has to exist before the cLanguage object, because the constructor loads the
    // stored language and applies it to the windows present at that moment.
    MainWindow main;
    writeLanguages(LanguagesFile(GermanAndEnglish()));
    storeLanguage(QStringLiteral("German"));
    cLanguage language(applicationFolder());
    // Without this starting point, a label that is still German later on would prove nothing.
    ASSERT_EQ(main.label->text(), QStringLiteral("Aktueller K&noten"));

    // isEmpty() holds for a default-constructed array, so a row written with {} runs with the file
    // deleted.
    if (test.file.isEmpty())
        removeLanguages();
    else
        writeLanguages(test.file);
    EXPECT_EQ(language.LoadLanguage(test.requested), test.complete) << language.errorString().toStdString();
    EXPECT_EQ(language.errorString().isEmpty(), test.complete);
    EXPECT_EQ(language.language(), test.language);
    // Checked twice: here for what the load itself did to the window, and below after an explicit
    // UpdateLanguage, which must not put an incomplete table on it either.
    EXPECT_EQ(main.label->text(), test.label);
    language.UpdateLanguage(&main.window);
    EXPECT_EQ(main.label->text(), test.label) << "a table that is not complete is never applied";
    // GetText does answer from an incomplete table, so these lookups show which items were read
    // before the stop.
    for (const auto &[key, text] : test.texts)
        EXPECT_EQ(language.GetText(key), text) << key.toStdString();
}

// The label's caption under each language, not the language's name; a row's label column takes one
// of these.
const QString German = QStringLiteral("Aktueller K&noten");
const QString ItalianLabel = QStringLiteral("Nodo &corrente");

// The rows fall into groups. A missing or malformed file leaves German and its table in force. An
// unknown name loads English; with no English section either, language() says English, the table
// is empty and the label stays German. A bad item stops the reading: in RepeatedKey "A" keeps its
// first text "a", and "C" was never reached, so GetText answers "C". A bad font or charset is
// noticed after the items, so "C" answers "c", yet the label is not changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadLanguageFailures,
    ::testing::Values(
        FailureCase{"MissingFile", {}, Italian, false, QStringLiteral("German"), German,
                    {{NoConnections, QStringLiteral("Keine Verbindungen")}}},
        FailureCase{"NotWellFormed", "<languages><language name=\"Italian\">", Italian, false,
                    QStringLiteral("German"), German, {{NoConnections, QStringLiteral("Keine Verbindungen")}}},
        FailureCase{"MissingLanguageLoadsEnglish", LanguagesFile(GermanAndEnglish()), QStringLiteral("Klingon"),
                    true, QStringLiteral("English"), QStringLiteral("Current &node"),
                    {{NoConnections, NoConnections}}},
        FailureCase{"NoEnglishEitherEmptiesTheTable",
                    LanguagesFile(NamedSection(QStringLiteral("German"), {{LabelTag, QStringLiteral("x")}})),
                    QStringLiteral("Klingon"), false, QStringLiteral("English"), German,
                    {{NoConnections, NoConnections}, {LabelTag, LabelTag}}},
        FailureCase{"RepeatedKey", ItalianWith(Good, "<item key=\"A\">again</item>"), Italian, false, Italian,
                    German, {{QStringLiteral("A"), QStringLiteral("a")}, {QStringLiteral("C"), QStringLiteral("C")}}},
        FailureCase{"ItemWithoutKey", ItalianWith(Good, "<item>lost</item>"), Italian, false, Italian, German,
                    {{QStringLiteral("A"), QStringLiteral("a")}, {QStringLiteral("C"), QStringLiteral("C")}}},
        FailureCase{"MissingFont", ItalianWith("name=\"Italian\" charset=\"0\"", ""), Italian, false, Italian,
                    German, {{QStringLiteral("C"), QStringLiteral("c")}, {LabelTag, ItalianLabel}}},
        FailureCase{"MissingCharset", ItalianWith("name=\"Italian\" font=\"DejaVu Sans\"", ""), Italian, false,
                    Italian, German, {{QStringLiteral("C"), QStringLiteral("c")}}},
        FailureCase{"CharsetNotANumber", ItalianWith("name=\"Italian\" font=\"DejaVu Sans\" charset=\"abc\"", ""),
                    Italian, false, Italian, German, {{QStringLiteral("C"), QStringLiteral("c")}}},
        FailureCase{"CompleteSection", ItalianWith(Good, ""), Italian, true, Italian, ItalianLabel,
                    {{QStringLiteral("C"), QStringLiteral("c")}, {NoConnections, NoConnections}}}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST_F(LanguageTest, MissingFileAtStartLeavesBuiltInCaptionsAndKeys)
{
    MainWindow main;
    storeLanguage(QStringLiteral("German"));
    cLanguage language(applicationFolder());
    // The stored name stays in force although nothing could be loaded for it, so a start without
    // the file does not lose the user's choice.
    EXPECT_EQ(language.language(), QStringLiteral("German"));
    EXPECT_EQ(language.GetText(NoConnections), NoConnections);
    EXPECT_EQ(main.label->text(), QStringLiteral("built-in label"));
    EXPECT_EQ(main.window.windowTitle(), QStringLiteral("built-in title"));
    // An explicit update with no table must leave the captions as built. Applying an empty table
    // would blank them, since a tag without an entry empties its caption.
    language.UpdateLanguage(&main.window);
    EXPECT_EQ(main.label->text(), QStringLiteral("built-in label"));
    EXPECT_EQ(main.window.windowTitle(), QStringLiteral("built-in title"));
}

// A table the user may not read is a missing one: a switch keeps the language in force and says
// which file failed, and a start has the built-in captions and keys. Permissions bind only an
// unprivileged user, so ctest runs this once more as one.
TEST_F(LanguageTest, AFileThatCannotBeReadIsTreatedAsMissing)
{
    writeLanguages(LanguagesFile(GermanAndEnglish()));
    storeLanguage(QStringLiteral("German"));
    MainWindow main;
    cLanguage language(applicationFolder());
    ASSERT_EQ(main.label->text(), QStringLiteral("Aktueller K&noten"));
    const QString path = applicationFolder() + QStringLiteral("/languages.xml");
    // Leaves the owner write permission alone, so the file exists but opening it for reading
    // fails.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    // Tries the open instead of asking for the user id: if reading still works, permissions do not
    // bind this user and the rest of the test would check nothing.
    if (QFile unreadable(path); unreadable.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "file permissions do not stop this user reading (root)";

    EXPECT_FALSE(language.LoadLanguage(QStringLiteral("English")));
    // Only the start is compared, as the text after the path is not this test's concern.
    EXPECT_TRUE(language.errorString().startsWith(QDir::toNativeSeparators(path))) << language.errorString().toStdString();
    EXPECT_EQ(language.language(), QStringLiteral("German"));
    // English has no entry for this key, so the German answer shows that the earlier table
    // survived the failed switch.
    EXPECT_EQ(language.GetText(NoConnections), QStringLiteral("Keine Verbindungen"));
    language.UpdateLanguage(&main.window);
    EXPECT_EQ(main.label->text(), QStringLiteral("Aktueller K&noten"));

    // A fresh window with built-in captions, made before the second cLanguage so that its
    // constructor has the chance to alter it. The first window would not do, being in German
    // already.
    MainWindow next;
    const cLanguage started(applicationFolder());
    EXPECT_FALSE(started.errorString().isEmpty());
    EXPECT_EQ(started.GetText(NoConnections), NoConnections);
    started.UpdateLanguage(&next.window);
    EXPECT_EQ(next.label->text(), QStringLiteral("built-in label"));
    EXPECT_EQ(next.window.windowTitle(), QStringLiteral("built-in title"));
}

TEST_F(LanguageTest, FirstStartUsesEnglishAndExitStoresTheLanguageInForce)
{
    writeLanguages(LanguagesFile(GermanAndEnglish()));
    {
        // The inner scope ends the object's life, and its destructor is what writes the setting
        // that is read after the block.
        cLanguage language(applicationFolder());
        // No language has been stored in this test's settings, so English is the default, although
        // German comes first in the file.
        EXPECT_EQ(language.language(), QStringLiteral("English"));
        EXPECT_EQ(language.GetText(LabelTag), QStringLiteral("Current &node"));
        language.setLanguage(QStringLiteral("German"));
        EXPECT_EQ(language.GetText(NoConnections), QStringLiteral("Keine Verbindungen"));
        // setLanguage has switched the table by now, but the settings still hold no value at all,
        // not even the English of the start.
        EXPECT_FALSE(storedLanguage().isValid()) << "stored only at exit";
    }
    EXPECT_EQ(storedLanguage().toString(), QStringLiteral("German"));
}

TEST_F(LanguageTest, AStoredNameIsComparedNotSplicedIntoAQuery)
{
    // German comes first, so a query changed by the name would pick it.
    writeLanguages(LanguagesFile(NamedSection(QStringLiteral("German"), {{NoConnections, QStringLiteral("Keine")}})
                                 + NamedSection(QStringLiteral("O'Brien"), {{NoConnections, QStringLiteral("none")}})
                                 + NamedSection(QStringLiteral("English"), {{NoConnections, NoConnections}})));
    // Names are matched whole and with case. Put into a query such as [@name='...'], the first row
    // would read [@name='x' or @name='German'] and select German; compared as plain text it
    // matches no section, so English is loaded. O'Brien shows the other side: a quote in a real
    // name must not keep its section from being found.
    const struct
    {
        QString stored;
        QString language;
        QString text;
    } cases[] = {
        {QStringLiteral("x' or @name='German"), QStringLiteral("English"), NoConnections},
        {QStringLiteral("x'] | //language[1] | x['"), QStringLiteral("English"), NoConnections},
        {QStringLiteral("O'Brien"), QStringLiteral("O'Brien"), QStringLiteral("none")},
        {QStringLiteral("German\""), QStringLiteral("English"), NoConnections},
        {QStringLiteral("german"), QStringLiteral("English"), NoConnections},
    };
    for (const auto &test : cases) {
        // Must be set anew in each pass, because the cLanguage object of the previous pass stores
        // its own language when it is destroyed.
        storeLanguage(test.stored);
        cLanguage language(applicationFolder());
        EXPECT_EQ(language.language(), test.language) << test.stored.toStdString();
        EXPECT_EQ(language.GetText(NoConnections), test.text) << test.stored.toStdString();
    }
}

TEST_F(LanguageTest, GetTextIsCaseSensitiveAndAnswersTheKeyWhenMissing)
{
    writeLanguages(LanguagesFile(NamedSection(QStringLiteral("English"), {{QStringLiteral("Parent"), QStringLiteral("Up")},
                                                                          {QStringLiteral("Empty"), QString()}})));
    cLanguage language(applicationFolder());
    EXPECT_EQ(language.GetText(QStringLiteral("Parent")), QStringLiteral("Up"));
    EXPECT_EQ(language.GetText(QStringLiteral("parent")), QStringLiteral("parent"));
    EXPECT_EQ(language.GetText(QStringLiteral("Not there")), QStringLiteral("Not there"));
    // QString() equals any empty string in this comparison, so the check tells an empty
    // translation from the key "Empty", not null from empty.
    EXPECT_EQ(language.GetText(QStringLiteral("Empty")), QString()) << "an empty translation is a translation";
}

TEST_F(LanguageTest, AFontThatIsNotInstalledFallsBackToTheDesktopFont)
{
    MainWindow main;
    // With no stored language the constructor loads English, so this section is the one applied.
    // Its charset of 238 is unlike the fixture's usual 0, so a value that was really read can be
    // told from a default.
    writeLanguages(LanguagesFile(
        Section(QStringLiteral("name=\"English\" font=\"No Such Font Talvora\" charset=\"238\""), {{LabelTag, QStringLiteral("x")}})));
    cLanguage language(applicationFolder());
    const QString desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // An unknown font is no failure: the family is replaced, while the charset from the file is
    // kept and still reaches the label as a property.
    EXPECT_EQ(language.fontName(), desktopFont);
    EXPECT_EQ(language.fontCharset(), 238);
    EXPECT_EQ(main.label->font().family(), desktopFont);
    EXPECT_EQ(main.label->property("fontCharset").toInt(), 238);
}

TEST_F(LanguageTest, AnInstalledFontIsUsedAsNamed)
{
    // Without the font the load would fall back to the desktop's family, and the comparisons below
    // would fail for a reason that lies in the machine.
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
    MainWindow main;
    writeLanguages(LanguagesFile(GermanAndEnglish()));
    cLanguage language(applicationFolder());
    EXPECT_EQ(language.fontName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(main.label->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(main.window.font().family(), QStringLiteral("DejaVu Sans"));
}

} // namespace
