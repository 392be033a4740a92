// Opening diagrams in the real window: what the window shows after a good open, and that a
// file that cannot be opened leaves the diagram that was open working.
#include "windowfixture.h"

#include "mainwindow/bookmarkmenuentries.h"
#include "mainwindow/opencontroller.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

// Drives a real main window through opening diagrams and checks what the user is then shown and
// told. init() builds a new window for each test and data row, and cleanup() destroys it, so a
// test starts with no diagram open and may change the window's state freely. Files are opened
// through the fixture, the File menu or the window itself; the results are read from the title,
// the node list, the state and the prompts and announcements the fixture records. Tests of failed
// or cancelled opens load shop.osd first, note what it shows, attempt a second open and compare.
class OpeningTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    // Null between tests: filled by init() and emptied by cleanup(), so references taken from the
    // window must not outlive one test.
    std::unique_ptr<WindowFixture> f;

private slots:
    // Runs once, before the first init(), so the settings directory is handed over before any
    // window is built. The directory is a member and so lasts until the last test is done.
    void initTestCase() { useTemporarySettings(m_settings); }
    // Qt Test calls this before every data row as well as before every plain test, so rows do not
    // see each other's window.
    void init() { f = std::make_unique<WindowFixture>(); f->create(); }
    // Runs even when a check has failed and returned early, so the window of a failed test is gone
    // before the next one is built.
    void cleanup() { f.reset(); }

    void beforeAnyOpenTheBoxesAreDisabled()
    {
        const mainwindow::MainWindowControls &c = f->window->controls();
        // The casts give the braced list one element type; without them the loop could not deduce
        // it from controls of different classes. A failure prints the object name of the box that
        // was enabled.
        for (QWidget *box : {static_cast<QWidget *>(c.lstNodes), static_cast<QWidget *>(c.lstConnections),
                             static_cast<QWidget *>(c.txtNodeInfo), static_cast<QWidget *>(c.txtConnectionInfo),
                             static_cast<QWidget *>(c.txtAnnotation), static_cast<QWidget *>(c.txtJoystick)})
            QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        QCOMPARE(f->window->windowTitle(), QStringLiteral("Talvora"));
    }

    void openingPresentsTheRootAlone()
    {
        f->open(QStringLiteral("shop.osd"));
        QCOMPARE(f->window->windowTitle(), QStringLiteral("Shop - Ostra System"));
        // Entries read "name: type", and the list holds the root alone because the root has no
        // siblings.
        QCOMPARE(f->nodeEntries(), QStringList{QStringLiteral("Shop: Model")});
        QCOMPARE(f->selectedNodeEntry(), QStringLiteral("Shop: Model"));
        QCOMPARE(f->state().rootID, QStringLiteral("shop"));
        // One visit is recorded, so opening moves to the root once and not by way of other nodes.
        QCOMPARE(f->history.visits, QStringList{QStringLiteral("shop")});
        const mainwindow::MainWindowControls &c = f->window->controls();
        QVERIFY(c.lstNodes->isEnabled());
        QVERIFY(c.txtAnnotation->isEnabled());
        // These are object names looked up in the window, not menu texts, so the check does not
        // depend on the language.
        for (const char *name : {"mnuFileSave", "mnuFileSaveas", "mnuEditRename", "mnuEditFind", "mnuEditFindnext",
                                 "mnuViewTextview", "mnuOptionsSelectitems", "mnuBookmarksAddbookmark"})
            QVERIFY2(f->menuItem(QLatin1String(name))->isEnabled(), name);
        // A model is not a drawing: no graphical or map view for it.
        QVERIFY(!f->menuItem(QStringLiteral("mnuViewGraphical"))->isEnabled());
        // The two view items follow the current node: the same open diagram enables them once a
        // class diagram is current.
        f->window->GoToNode(QStringLiteral("orders"));
        QVERIFY(f->menuItem(QStringLiteral("mnuViewGraphical"))->isEnabled());
        QVERIFY(f->menuItem(QStringLiteral("mnuViewMapview"))->isEnabled());
    }

    // A model that keeps everything in packages must not open behind a wall of hidden ones.
    void aModelOfPackagesOnlyOpensWithItsPackagesShown()
    {
        f->open(QStringLiteral("packaged.osd"));
        // Comparing the whole list fixes the order too: the summary comes first, then the notice
        // that explains why packages are listed.
        QCOMPARE(f->announcer.said, (QStringList{QStringLiteral("Library, Model: 2 Package, 1 Class."),
                                                 QStringLiteral("Packages are shown: this model keeps everything in packages")}));
        // Right goes from the root to its first shown child. With packages hidden there would be
        // none to enter, so the error count of 0 matters as much as the new current node.
        f->press(Qt::Key_Right);
        QCOMPARE(f->sound.errors, 0);
        QCOMPARE(f->currentID(), QStringLiteral("domain"));
        QCOMPARE(f->nodeEntries(), (QStringList{QStringLiteral("Domain: Package"), QStringLiteral("Views: Package")}));

        // For this diagram only: the next one leaves its packages out again, without a word.
        f->announcer.said.clear();
        // The list was cleared just before, so the single entry expected here is the summary of
        // shop.osd.
        f->open(QStringLiteral("shop.osd"));
        QCOMPARE(f->announcer.said.size(), 1);
        QVERIFY(!f->announcer.said.front().contains(QStringLiteral("Packages are shown")));
        // The filter itself must be back to leaving packages out, not just the notice missing.
        QVERIFY(!f->window->context().itemTypes.shows(QStringLiteral("Package")));
    }

    // The node list shows the current node with its siblings, less the types that are not ticked.
    // The current node is the exception, so that the list can select it.
    void packagesAreLeftOutUntilTicked()
    {
        f->open(QStringLiteral("shop.osd"));
        f->window->GoToNode(QStringLiteral("orders"));
        // Billing is a sibling of Orders and Archive but is missing here, because its type is not
        // ticked.
        QCOMPARE(f->nodeEntries(), (QStringList{QStringLiteral("Orders: Class Diagram"), QStringLiteral("Archive: Model")}));
        // A package that is itself current is still listed, its sibling packages are not.
        f->window->GoToNode(QStringLiteral("billing"));
        QCOMPARE(f->nodeEntries(), (QStringList{QStringLiteral("Orders: Class Diagram"), QStringLiteral("Archive: Model"),
                                                QStringLiteral("Billing: Package")}));
        QCOMPARE(f->selectedNodeEntry(), QStringLiteral("Billing: Package"));
        // Visiting a package must not tick its type: Billing was listed as the current node while
        // the filter still lacks "Package".
        QVERIFY(f->window->context().itemTypes.nodeTypesToShow->contains(QStringLiteral("Class")));
        QVERIFY(!f->window->context().itemTypes.nodeTypesToShow->contains(QStringLiteral("Package")));
    }

    void theOpenDialogHasItsTitleFilterAndExtension()
    {
        // Another diagram is opened first, so finding "shop" as the root afterwards proves that
        // the dialog's file replaced it.
        f->open(QStringLiteral("single.osd"));
        // The recorded prompts answer the open dialog with this path, so no real file dialog comes
        // up.
        f->prompts.fileToOpen = WindowFixture::fixture(QStringLiteral("shop.osd"));
        f->menuItem(QStringLiteral("mnuFileOpen"))->trigger();
        // Each dialog leaves its title, filter and default extension in that order. Three strings
        // therefore also mean that it was asked for once.
        QCOMPARE(f->prompts.dialogs, (QStringList{QStringLiteral("Open Diagram"),
                                                  QStringLiteral("Ostra System diagrams (*.xml *.xmi *.osd *.uml *.puml *.plantuml *.pu)"),
                                                  QStringLiteral("xml")}));
        QCOMPARE(f->state().rootID, QStringLiteral("shop"));
        // An open through the dialog takes over the file name;
        // theCommandLineOpensItsFileAndLeavesTheFileNameAlone checks the opposite for the command
        // line.
        QCOMPARE(f->window->context().currentFileName, f->prompts.fileToOpen);
        QVERIFY(f->window->controls().lstNodes->hasFocus());

        f->prompts.fileToOpen.clear(); // Cancel
        f->menuItem(QStringLiteral("mnuFileOpen"))->trigger();
        // Cancelling is not an error: the diagram stays and no message box appears.
        QCOMPARE(f->state().rootID, QStringLiteral("shop"));
        QVERIFY(f->prompts.messages.isEmpty());
    }

    // Checks the menu item and its shortcut separately, since a hidden item could still answer its
    // keys if it were left enabled.
    void fileNewIsHiddenAndDisabled()
    {
        QAction *fileNew = f->menuItem(QStringLiteral("mnuFileNew"));
        QVERIFY(!fileNew->isVisible());
        QVERIFY(!fileNew->isEnabled());
        // Shown before the key press because Qt matches a shortcut against the active window.
        f->show();
        f->press(Qt::Key_N, Qt::ControlModifier);
        // No diagram was opened in this test, so a root here could have come only from Ctrl+N. The
        // cast gives both sides of QCOMPARE the same type.
        QCOMPARE(f->state().rootNode, static_cast<model::CNode *>(nullptr));
    }

    // Each row names a path that cannot be opened, the title of the warning it must raise and a
    // piece of text the warning must contain.
    void filesThatCannotBeOpenedLeaveTheOpenDiagramWorking_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("malformed") << WindowFixture::fixture(QStringLiteral("malformed.osd")) << "Open Diagram" << "malformed.osd";
        QTest::newRow("empty") << WindowFixture::fixture(QStringLiteral("empty.osd")) << "Open Diagram" << "empty.osd";
        QTest::newRow("missing") << WindowFixture::fixture(QStringLiteral("no such file.osd")) << "Open Diagram"
                                 << "no such file.osd";
        // With an empty name the fixture helper yields the folder itself, so this row passes a
        // directory where a file is expected and looks for the folder's name in the message.
        QTest::newRow("folder") << WindowFixture::fixture(QString()) << "Open Diagram" << "fixtures";
        QTest::newRow("XMI 2.0") << WindowFixture::fixture(QStringLiteral("version20.xmi")) << "Cannot open XMI file"
                                 << "Unsupported XMI version: only XMI versions 1.0, 1.1, 1.2 and 2.x are supported";
    }
    void filesThatCannotBeOpenedLeaveTheOpenDiagramWorking()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // Sets up everything a half-finished open could damage: a current node that is not the
        // root, a bookmark and its menu entry. The bookmark lives in two places, the menu by index
        // 0 and the state by key "0", so both are filled.
        f->open(QStringLiteral("shop.osd"));
        f->window->GoToNode(QStringLiteral("customer"));
        f->window->bookmarkEntries().showEntry(0, QStringLiteral("Customer: Class"));
        f->state().bookmarks.insert(QStringLiteral("0"), QStringLiteral("customer"));
        const QString caption = f->window->windowTitle();
        const QStringList entries = f->nodeEntries();
        const QString annotation = f->window->controls().txtAnnotation->toPlainText();

        // Calls the window directly, past the dialog, and returns after the warning is recorded,
        // so the checks need no waiting.
        f->window->OpenDiagram(file);

        QCOMPARE(f->prompts.messages.size(), 1);
        QCOMPARE(f->prompts.messages[0].kind, QStringLiteral("warning"));
        QCOMPARE(f->prompts.messages[0].title, title);
        // Looks for a part of the text because the message may hold more than that, such as the
        // folder the file is in.
        QVERIFY2(f->prompts.messages[0].text.contains(text), qPrintable(f->prompts.messages[0].text));
        QCOMPARE(f->window->windowTitle(), caption);
        QCOMPARE(f->nodeEntries(), entries);
        QCOMPARE(f->window->controls().txtAnnotation->toPlainText(), annotation);
        QVERIFY(f->window->bookmarkEntries().entry(0)->isVisible());
        QCOMPARE(f->state().bookmarks.value(QStringLiteral("0")), QStringLiteral("customer"));
        // The diagram is still there to walk.
        f->press(Qt::Key_6, Qt::KeypadModifier);
        // Unchanged captions could hide a model that is already gone, so the test walks it: keypad
        // 6 moves from Customer to Order, and Ctrl+Home then returns to the root.
        QCOMPARE(f->currentID(), QStringLiteral("order"));
        f->press(Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(f->currentID(), QStringLiteral("shop"));
    }

    // What is wrong comes in the user's language with its line; the parser's words only after it.
    void aFileThatCannotBeOpenedIsExplainedInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("detail");
        const QByteArray mismatch = "<diagram languageVersion=\"1000\">\n<node id=\"a\">\n</diagram>\n";
        const QByteArray cut = "<diagram languageVersion=\"1000\">\n<node id=\"a\" name=\"A\">\n<node id=\"b\" na";
        QTest::newRow("English") << "English" << mismatch
                                 << "An element of the file is closed by the end tag of another (line 3)"
                                 << "Details: Opening and ending tag mismatch";
        QTest::newRow("German") << "German" << mismatch
                                << "Ein Element der Datei wird vom End-Tag eines anderen geschlossen (Zeile 3)"
                                << "Details: Opening and ending tag mismatch";
        QTest::newRow("Italian, cut short") << "Italian" << cut
                                            << "Il file non è un diagramma completo: termina a metà di un elemento (riga 3)"
                                            << "Dettagli: ";
    }
    // The message is laid out as path, blank line, reason with line number, then the parser's own
    // words after a translated label.
    void aFileThatCannotBeOpenedIsExplainedInTheUsersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QFETCH(QString, detail);
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("bad.osd")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the buffered bytes, so the open below reads the whole text from disk.
        file.close();
        // The item's object name is built from the column, so a row's language must be spelled as
        // in that name.
        f->menuItem(QStringLiteral("mnuOptionsLanguage") + language)->trigger();

        f->window->OpenDiagram(file.fileName());

        QCOMPARE(f->prompts.messages.size(), 1);
        const QString text = f->prompts.messages[0].text;
        // Built with native separators because the message shows the path in the platform's form,
        // with backslashes on Windows.
        QVERIFY2(text.startsWith(QDir::toNativeSeparators(file.fileName()) + QStringLiteral("\n\n") + reason),
                 qPrintable(text));
        // The check above puts the reason at a position of 0 or more, so a missing detail, found
        // at -1, fails here too.
        QVERIFY2(text.indexOf(detail) > text.indexOf(reason), qPrintable(text));
        // Switches back to English, the language in which the other tests expect their texts.
        f->menuItem("mnuOptionsLanguageEnglish")->trigger();
    }

    // A long open shows an accessible progress dialog; Cancel there keeps the open diagram.
    void cancellingTheProgressDialogKeepsTheOpenDiagram()
    {
        f->open(QStringLiteral("shop.osd"));
        f->window->GoToNode(QStringLiteral("customer"));
        const QString caption = f->window->windowTitle();
        const QStringList entries = f->nodeEntries();
        // Without a delay of 0 a small fixture could finish loading before the dialog ever
        // appeared, leaving nothing to cancel.
        f->window->opener().setProgressDelay(0); // any open is long enough to show it
        QString shownTitle;
        QString shownName;
        // Queued before the blocking OpenDiagram() call, so it fires when the open first lets
        // events through. The window is the context object, so the call is dropped if the window
        // goes first.
        QTimer::singleShot(0, f->window.get(), [&] {
            auto *dialog = f->window->findChild<QProgressDialog *>(QStringLiteral("dlgOpenProgress"));
            // A failed check leaves just this lambda. The two strings then stay empty and the
            // comparisons after the open fail as well.
            QVERIFY(dialog && dialog->isVisible());
            shownTitle = dialog->windowTitle();
            shownName = dialog->accessibleName();
            dialog->cancel();
        });

        f->window->OpenDiagram(WindowFixture::fixture(QStringLiteral("single.osd")));

        QCOMPARE(shownTitle, QStringLiteral("Open Diagram"));
        QCOMPARE(shownName, QStringLiteral("Open Diagram"));
        // A cancelled open is announced, not reported in a message box.
        QVERIFY(f->prompts.messages.isEmpty());
        QVERIFY(f->announcer.said.contains(QStringLiteral("Opening the diagram was cancelled")));
        QCOMPARE(f->window->windowTitle(), caption);
        QCOMPARE(f->nodeEntries(), entries);
        QCOMPARE(f->currentID(), QStringLiteral("customer"));
        // The lookup finds hidden children too, so a null result means the dialog was destroyed
        // and not merely closed.
        QVERIFY(!f->window->findChild<QProgressDialog *>(QStringLiteral("dlgOpenProgress")));
    }

    // Cancel reaches into the long parts of an open: a conversion stylesheet that runs and the
    // load passes. The dialog's value shows where the open was; the diagram that was open stays.
    void cancelDuringALongOpenKeepsTheOpenDiagram_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("from"); // Cancel once the dialog shows at least this
        QTest::addColumn<int>("below"); // which it shows only in the part of the open tested

        // Both texts grow in one loop to 20000 classes, so that the stage under test lasts long
        // enough for a timer to fire inside it. The XMI text also gives each class an attribute,
        // which adds work for the stylesheet.
        QByteArray xmi = "<XMI xmi.version=\"1.2\" xmlns:UML=\"org.omg.xmi.namespace.UML\"><XMI.content>"
                         "<UML:Model xmi.id=\"m\" name=\"Long\"><UML:Namespace.ownedElement>";
        QByteArray diagram = "<diagram languageVersion=\"1000\" type=\"uml\"><node id=\"m\" name=\"Long\" type=\"Model\">";
        for (int i = 0; i < 20000; ++i) {
            const QByteArray n = QByteArray::number(i);
            xmi += "<UML:Class xmi.id=\"c" + n + "\" name=\"C" + n + "\"><UML:Classifier.feature><UML:Attribute xmi.id=\"a"
                + n + "\" name=\"a\"/></UML:Classifier.feature></UML:Class>";
            diagram += "<node id=\"c" + n + "\" name=\"C" + n + "\" type=\"Class\"/>";
        }
        xmi += "</UML:Namespace.ownedElement></UML:Model></XMI.content></XMI>";
        diagram += "</node></diagram>";
        // Parsing ends at 53, the first stylesheet's share at 68; the passes begin at 85.
        QTest::newRow("while the first XMI stylesheet runs") << QStringLiteral("long.xmi") << xmi << 54 << 68;
        // A cancel at 86 up to 99 counts as inside the passes; 85 could still be their start, and
        // 100 is outside the range.
        QTest::newRow("while the load passes run") << QStringLiteral("long.osd") << diagram << 86 << 100;
    }

    // Polls the progress value during the open and cancels once it reaches the row's range, then
    // checks that the old diagram is untouched.
    void cancelDuringALongOpenKeepsTheOpenDiagram()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(int, from);
        QFETCH(int, below);
        QTemporaryDir folder;
        QFile file(folder.filePath(name));
        // A short write would leave a broken file that fails for another reason, so the byte count
        // must match.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        file.close();
        f->open(QStringLiteral("shop.osd"));
        f->window->GoToNode(QStringLiteral("customer"));
        const QString caption = f->window->windowTitle();
        const QStringList entries = f->nodeEntries();
        // Title and entries could look the same after a reload; the generation must also be
        // unchanged when the open is cancelled.
        const quint64 generation = f->state().generation();
        f->window->opener().setProgressDelay(0);
        // Serves as flag and result: -1 lets the first match cancel and blocks later ones, and it
        // fails the range check if no cancel happened.
        int cancelledAt = -1;
        QTimer poll; // fires whenever the open lets events through
        connect(&poll, &QTimer::timeout, f->window.get(), [&] {
            auto *dialog = f->window->findChild<QProgressDialog *>(QStringLiteral("dlgOpenProgress"));
            if (dialog && cancelledAt < 0 && dialog->value() >= from) {
                // Read before cancel(), because cancelling resets the dialog and its value with
                // it.
                cancelledAt = dialog->value();
                dialog->cancel();
            }
        });
        poll.start(0);

        f->window->OpenDiagram(file.fileName());
        poll.stop();

        // Progress may jump, so a range is accepted: in the stylesheet row a cancel at 54 or 67
        // passes, while 68 means the stage was missed.
        QVERIFY2(cancelledAt >= from && cancelledAt < below, qPrintable(QString::number(cancelledAt)));
        QVERIFY(f->prompts.messages.isEmpty());
        QVERIFY(f->announcer.said.contains(QStringLiteral("Opening the diagram was cancelled")));
        QCOMPARE(f->window->windowTitle(), caption);
        QCOMPARE(f->nodeEntries(), entries);
        QCOMPARE(f->currentID(), QStringLiteral("customer"));
        QCOMPARE(f->state().generation(), generation);
    }

    // Fills bookmarks, their menu and both history lists by hand, then opens another file to see
    // which of them survive.
    void aGoodOpenClearsTheBookmarksButKeepsTheForwardList()
    {
        f->open(QStringLiteral("shop.osd"));
        mainwindow::BookmarkMenuEntries &menu = f->window->bookmarkEntries();
        // Showing index 2 creates the entries before it as well, so the count becomes 3 while
        // entry 0 stays hidden. The label counts from 1, which turns index 2 into "&3".
        menu.showEntry(2, QStringLiteral("Order: Class"));
        QCOMPARE(menu.count(), 3);
        QCOMPARE(menu.entry(2)->text(), QStringLiteral("&3 Order: Class"));
        QVERIFY(!menu.entry(0)->isVisible());
        f->state().bookmarks.insert(QStringLiteral("2"), QStringLiteral("order"));
        // The value is compared and never visited, so it need not name a node.
        f->state().forwardStack = QStringList{QStringLiteral("x")};
        f->state().backStack = QStringList{QStringLiteral("shop"), QStringLiteral("order")};

        f->window->OpenDiagram(WindowFixture::fixture(QStringLiteral("single.osd")));
        // The menu shrinks back to a single hidden entry, and does not just hide the three it had.
        QCOMPARE(menu.count(), 1);
        QVERIFY(!menu.entry(0)->isVisible());
        QVERIFY(f->state().bookmarks.isEmpty());
        QVERIFY(f->state().backStack.isEmpty()); // the recording history does not push
        QCOMPARE(f->state().forwardStack, QStringList{QStringLiteral("x")});
        QCOMPARE(f->window->windowTitle(), QStringLiteral("Lonely - Ostra System"));
        QCOMPARE(f->nodeEntries(), QStringList{QStringLiteral("Lonely: Class Diagram")});
    }

    // Surrounding blanks are dropped and inner ones kept, with or without quotes. The row with one
    // quote fixes a further rule: a text containing a quote loses its first and last characters,
    // so /tmp/my"file.osd becomes tmp/my"file.os.
    void commandLinePaths_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "  /tmp/a.osd " << "/tmp/a.osd";
        QTest::newRow("quoted with blanks") << " \"/tmp/my diagrams/a.osd\" " << "/tmp/my diagrams/a.osd";
        QTest::newRow("blanks without quotes") << "/tmp/my diagrams/a.osd" << "/tmp/my diagrams/a.osd";
        QTest::newRow("one quote in the middle") << "/tmp/my\"file.osd" << "tmp/my\"file.os";
        QTest::newRow("empty") << "   " << "";
    }
    // The path is worked out by a static function, so nothing is opened and the named files need
    // not exist.
    void commandLinePaths()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, path);
        QCOMPARE(mainwindow::OpenController::CommandLinePath(commandLine), path);
    }

    // The file chosen in the open dialog is gone by the time it is read: the message says so,
    // and Save still writes to the file the open diagram came from.
    void aFileDeletedAfterTheOpenDialogIsReportedAndSaveKeepsItsFile()
    {
        f->show();
        f->prompts.fileToOpen = WindowFixture::fixture(QStringLiteral("shop.osd"));
        f->menuItem(QStringLiteral("mnuFileOpen"))->trigger();
        // Kept from the successful open, to compare with after the failed one.
        const QString opened = f->window->context().currentFileName;
        QTemporaryDir folder;
        f->prompts.fileToOpen = folder.filePath(QStringLiteral("gone.osd"));
        QFile chosen(f->prompts.fileToOpen);
        QVERIFY(chosen.open(QIODevice::WriteOnly));
        // A well-formed diagram is written and then removed, so that its absence is the sole
        // reason the open can fail.
        chosen.write("<diagram languageVersion=\"1000\"><node id=\"g\" name=\"Gone\"/></diagram>");
        chosen.close();
        QVERIFY(chosen.remove());

        f->menuItem(QStringLiteral("mnuFileOpen"))->trigger();

        // Two opens ran, but the first one succeeded, so a single message is expected.
        QCOMPARE(f->prompts.messages.size(), 1);
        QVERIFY2(f->prompts.messages[0].text.contains(QStringLiteral("The file does not exist")),
                 qPrintable(f->prompts.messages[0].text));
        // The name must not move to the missing file when the dialog closes: it changes with a
        // successful open, so a later Save still has the right target.
        QCOMPARE(f->window->context().currentFileName, opened);
        QCOMPARE(f->state().rootID, QStringLiteral("shop"));
        QVERIFY(f->window->controls().lstNodes->hasFocus());
    }

    void theCommandLineOpensItsFileAndLeavesTheFileNameAlone()
    {
        // A name that belongs to no opened file makes any overwriting visible.
        f->window->context().currentFileName = QStringLiteral("earlier.osd");
        f->window->OpenCommandLine(QStringLiteral(" \"") + WindowFixture::fixture(QStringLiteral("shop.osd")) + QStringLiteral("\""));
        QCOMPARE(f->state().rootID, QStringLiteral("shop"));
        QCOMPARE(f->window->context().currentFileName, QStringLiteral("earlier.osd"));
        // A line of blanks yields an empty path, which must be ignored quietly and not reported as
        // a missing file.
        f->window->OpenCommandLine(QStringLiteral("   "));
        QVERIFY(f->prompts.messages.isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(OpeningTest)
#include "tst_opening.moc"
