// Applying a language to windows: captions by tag, fonts, menus, which windows are
// loaded, and the raw material RegisterForm writes.
#include "languagefixture.h"

#include "localisation/clanguage.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using localisation::cLanguage;
using namespace localisation::testing;

namespace {

// Hands the object back with its own type, so tagging can wrap the expression that creates a
// control and the result can still be assigned to a typed member.
template <typename T>
T *Tagged(T *object, const char *tag)
{
    object->setProperty("tag", QString::fromLatin1(tag));
    return object;
}

// The font is one that is not installed, so the family in force is the fallback, and 161 is a
// charset that no control has by default. There is no entry for frmMain.lblMissing on purpose. The
// English section is empty but present: a start without a stored language needs it in order to
// load completely.
QByteArray GermanFile()
{
    return LanguagesFile(
        Section(QStringLiteral("name=\"German\" font=\"No Such Font Talvora\" charset=\"161\""),
                {{QStringLiteral("frmMain"), QStringLiteral("Talvora")},
                 {QStringLiteral("frmFind"), QStringLiteral("Suchen")},
                 {QStringLiteral("frmMain.lblNodeList"), QStringLiteral("Aktueller K&noten")},
                 {QStringLiteral("frmMain.lstConnections"), QStringLiteral("Verbindungen")},
                 {QStringLiteral("frmMain.chkOne"), QStringLiteral("Haken")},
                 {QStringLiteral("frmMain.optOne"), QStringLiteral("Option")},
                 {QStringLiteral("frmMain.cmdOne"), QStringLiteral("Knopf")},
                 {QStringLiteral("frmMain.fraOne"), QStringLiteral("Rahmen")},
                 {QStringLiteral("frmMain.mnuFile"), QStringLiteral("&Datei")},
                 {QStringLiteral("frmMain.mnuFileOpen"), QStringLiteral("Ö&ffnen")},
                 {QStringLiteral("frmMain.mnuOptionsLanguage"), QStringLiteral("&Sprache")},
                 {QStringLiteral("frmMain.mnuLoose"), QStringLiteral("&Lose")},
                 {QStringLiteral("frmFind.lblFind"), QStringLiteral("Suc&hen nach:")}})
        + NamedSection(QStringLiteral("English"), {}));
}

// A main window with one control of each kind the tables know, some untagged controls,
// menus, and a dialog it owns.
struct MainWindow
{
    MainWindow()
    {
        window.setObjectName(QStringLiteral("frmMain"));
        auto *central = new QWidget(&window);
        window.setCentralWidget(central);
        label = Tagged(new QLabel(QStringLiteral("Current &node"), central), "frmMain.lblNodeList");
        untagged = new QLabel(QStringLiteral("Untagged"), central);
        list = Tagged(new QListWidget(central), "frmMain.lstConnections");
        check = Tagged(new QCheckBox(QStringLiteral("Tick"), central), "frmMain.chkOne");
        option = Tagged(new QRadioButton(QStringLiteral("Choice"), central), "frmMain.optOne");
        button = Tagged(new QPushButton(QStringLiteral("Press"), central), "frmMain.cmdOne");
        frame = Tagged(new QGroupBox(QStringLiteral("Frame"), central), "frmMain.fraOne");
        // Lies inside the group box, so it is reached only if nested controls are visited, and its
        // tag has no entry in GermanFile.
        framed = Tagged(new QLabel(QStringLiteral("No key"), frame), "frmMain.lblMissing");

        file = Tagged(window.menuBar()->addMenu(QStringLiteral("&File")), "frmMain.mnuFile");
        open = Tagged(file->addAction(QStringLiteral("&Open")), "frmMain.mnuFileOpen");
        // Has no tag, like the English item below, so both must keep their text while their
        // neighbours change.
        cut = file->addAction(QStringLiteral("Cu&t"));
        language = Tagged(file->addMenu(QStringLiteral("&Language")), "frmMain.mnuOptionsLanguage");
        english = language->addAction(QStringLiteral("&English"));
        // An action that only the menu holds, as a controller might create it.
        loose = std::make_unique<QAction>(QStringLiteral("&Loose"));
        // Has no parent, so a search through the window's children does not find it; it can be
        // reached through the actions of the menu.
        Tagged(loose.get(), "frmMain.mnuLoose");
        file->addAction(loose.get());

        // A child of the main window in ownership but a window of its own on screen, which is why
        // it has its own name, title and tag prefix.
        find = new QDialog(&window);
        find->setObjectName(QStringLiteral("frmFind"));
        find->setWindowTitle(QStringLiteral("Find"));
        findLabel = Tagged(new QLabel(QStringLiteral("Fi&nd what:"), find), "frmFind.lblFind");
    }

    // Owns the raw pointers below through Qt's parent relation, so they are valid as long as the
    // window is and must not be deleted separately, except where a test gives one up on purpose.
    QMainWindow window;
    QLabel *label, *untagged, *framed, *findLabel;
    QListWidget *list;
    QCheckBox *check;
    QRadioButton *option;
    QPushButton *button;
    QGroupBox *frame;
    QMenu *file, *language;
    QAction *open, *cut, *english;
    // addAction does not take ownership, so the action needs an owner here. Being declared after
    // the window it is destroyed first, and a QAction removes itself from its menu when it goes.
    std::unique_ptr<QAction> loose;
    QDialog *find;
};

TEST_F(LanguageTest, UpdateLanguageTranslatesTaggedCaptionsOfOneWindow)
{
    writeLanguages(GermanFile());
    MainWindow main;
    // Not named as program windows, so that loading the language leaves them alone.
    main.window.setObjectName(QStringLiteral("mainForTest"));
    // Both names have to change, as the dialog would otherwise be found as a window in its own
    // right.
    main.find->setObjectName(QStringLiteral("findForTest"));
    // Nothing is stored, so this loads the empty English section. Under their real names the
    // windows would have had their tagged captions emptied by it.
    cLanguage language(applicationFolder());
    language.setLanguage(QStringLiteral("German"));
    ASSERT_EQ(main.label->text(), QStringLiteral("Current &node")) << "only windows named frm... are loaded ones";

    // The names come back after the load and before the update, because the title is looked up
    // under the window's name.
    main.window.setObjectName(QStringLiteral("frmMain"));
    main.find->setObjectName(QStringLiteral("frmFind"));
    language.UpdateLanguage(&main.window);
    EXPECT_EQ(main.window.windowTitle(), QStringLiteral("Talvora"));
    EXPECT_EQ(main.label->text(), QStringLiteral("Aktueller K&noten"));
    EXPECT_EQ(main.check->text(), QStringLiteral("Haken"));
    EXPECT_EQ(main.option->text(), QStringLiteral("Option"));
    EXPECT_EQ(main.button->text(), QStringLiteral("Knopf"));
    EXPECT_EQ(main.frame->title(), QStringLiteral("Rahmen"));
    // Differs from GetText, which answers the key itself when there is no entry.
    EXPECT_EQ(main.framed->text(), QString()) << "a tag without an entry empties the caption";
    EXPECT_EQ(main.file->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(main.open->text(), QStringLiteral("Ö&ffnen"));
    EXPECT_EQ(main.language->title(), QStringLiteral("&Sprache"));
    EXPECT_EQ(main.loose->text(), QStringLiteral("&Lose"));

    EXPECT_EQ(main.untagged->text(), QStringLiteral("Untagged"));
    EXPECT_EQ(main.cut->text(), QStringLiteral("Cu&t"));
    EXPECT_EQ(main.english->text(), QStringLiteral("&English")) << "the language items are never translated";
    // The table does hold entries for the dialog, so these two checks show that the update stops
    // at the window it was given.
    EXPECT_EQ(main.find->windowTitle(), QStringLiteral("Find")) << "a dialog the window owns is a window of its own";
    EXPECT_EQ(main.findLabel->text(), QStringLiteral("Fi&nd what:"));
}

TEST_F(LanguageTest, TaggedControlsTakeTheFontAndCharsetAndMenusKeepTheirs)
{
    writeLanguages(GermanFile());
    MainWindow main;
    const QString untaggedFamily = QStringLiteral("Untagged Family");
    QFont own = main.untagged->font();
    own.setFamily(untaggedFamily);
    // Setting the family explicitly is needed: a child without a font of its own inherits the
    // window's, and the label would then change together with the window even though it is not
    // tagged.
    main.untagged->setFont(own);
    // Taken before the language is loaded, as the value that the menu must still have afterwards.
    const QString menuFamily = main.file->font().family();
    storeLanguage(QStringLiteral("German"));
    cLanguage language(applicationFolder());

    // Asked of the object and not written as a literal, since the German section's font is not
    // installed and the fallback depends on the desktop.
    const QString fontName = language.fontName();
    ASSERT_FALSE(fontName.isEmpty());
    EXPECT_EQ(main.window.font().family(), fontName);
    for (QWidget *control : {static_cast<QWidget *>(main.label), static_cast<QWidget *>(main.list),
                             static_cast<QWidget *>(main.check), static_cast<QWidget *>(main.frame)}) {
        EXPECT_EQ(control->font().family(), fontName);
        EXPECT_EQ(control->property("fontCharset").toInt(), 161);
    }
    // The list's tag has the entry "Verbindungen", but the text must not turn up as a row.
    EXPECT_EQ(main.list->count(), 0) << "a list takes the font only";
    EXPECT_EQ(main.untagged->font().family(), untaggedFamily);
    EXPECT_FALSE(main.untagged->property("fontCharset").isValid());
    EXPECT_EQ(main.file->font().family(), menuFamily);
    EXPECT_FALSE(main.file->property("fontCharset").isValid());
}

TEST_F(LanguageTest, OnlyWindowsLoadedWhenALanguageIsAppliedAreTranslated)
{
    writeLanguages(GermanFile());
    storeLanguage(QStringLiteral("German"));
    MainWindow main;
    // Deleting a child takes it out of its parent, so the window will not delete it again;
    // main.find and main.findLabel dangle from here on and must not be used.
    delete main.find;  // the Find dialog has not been shown yet
    cLanguage language(applicationFolder());
    EXPECT_EQ(main.label->text(), QStringLiteral("Aktueller K&noten"));

    // Made after the constructor applied German, so it keeps its built-in texts until the language
    // is applied again.
    QDialog find;
    find.setObjectName(QStringLiteral("frmFind"));
    find.setWindowTitle(QStringLiteral("Find"));
    auto *findLabel = Tagged(new QLabel(QStringLiteral("Fi&nd what:"), &find), "frmFind.lblFind");
    // Has no object name, which is how it differs from the program's own windows.
    QDialog other;
    other.setWindowTitle(QStringLiteral("Open Diagram"));
    QMenu popup;
    // A menu can be a top-level widget too. The frm... name is given on purpose, to show that the
    // name alone does not make it a program window.
    popup.setObjectName(QStringLiteral("frmPopup"));
    popup.setTitle(QStringLiteral("Popup"));
    EXPECT_EQ(findLabel->text(), QStringLiteral("Fi&nd what:")) << "loaded after the language was applied";

    // German is already in force, yet setting it again applies it anew, and that is what reaches
    // the dialog made in the meantime.
    language.setLanguage(QStringLiteral("German"));
    EXPECT_EQ(find.windowTitle(), QStringLiteral("Suchen"));
    EXPECT_EQ(findLabel->text(), QStringLiteral("Suc&hen nach:"));
    EXPECT_EQ(other.windowTitle(), QStringLiteral("Open Diagram")) << "a dialog of the toolkit is left alone";
    EXPECT_EQ(popup.title(), QStringLiteral("Popup"));
}

TEST_F(LanguageTest, RegisterFormAppendsCaptionLinesReadyForTheLanguagesFile)
{
    MainWindow main;
    // The angle brackets are there to be escaped in the output checked further down.
    main.window.setWindowTitle(QStringLiteral("Talvora <1>"));
    // There is no languages.xml in the folder, so the load fails and the windows keep the built-in
    // captions that RegisterForm is to write out.
    cLanguage language(applicationFolder());
    ASSERT_TRUE(language.RegisterForm(main.find)) << language.errorString().toStdString();
    // The second call must add to the file and not replace it, so the block appears twice.
    ASSERT_TRUE(language.RegisterForm(main.find));

    QFile file(applicationFolder() + QStringLiteral("/allforms.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The caption "Fi&nd what:" has to come out as "Fi&amp;nd what:" to be valid inside the XML.
    // The file is opened without text mode, so the \r\n line ends are compared byte for byte.
    const QByteArray once = "\t\t<item what=\"Caption\" key=\"frmFind\">Find</item>\r\n"
                            "\t\t<item what=\"Caption\" key=\"frmFind.lblFind\">Fi&amp;nd what:</item>\r\n";
    EXPECT_EQ(file.readAll(), once + once);
    file.close();

    // Since RegisterForm appends, the dialog's lines have to go first, or the count and the check
    // for frmFind below would include them.
    ASSERT_TRUE(file.remove());
    ASSERT_TRUE(language.RegisterForm(&main.window));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The six controls are label, check, option, button, frame and the framed label, which counts
    // although no table has its key; the menu items are File, Open, Language and the loose action.
    // With the title that makes 11 lines.
    const QByteArray contents = file.readAll();
    // The window, its six caption-bearing controls and four menu items; the list, the
    // untagged controls and the owned dialog give no line.
    EXPECT_EQ(contents.count("\r\n"), 1 + 6 + 4);
    EXPECT_TRUE(contents.startsWith("\t\t<item what=\"Caption\" key=\"frmMain\">Talvora &lt;1&gt;</item>\r\n"
                                    "\t\t<item what=\"Caption\" key=\"frmMain.lblNodeList\">Current &amp;node</item>\r\n"));
    EXPECT_TRUE(contents.contains("key=\"frmMain.mnuFileOpen\">&amp;Open<"));
    EXPECT_FALSE(contents.contains("lstConnections"));
    EXPECT_FALSE(contents.contains("frmFind"));
}

} // namespace
