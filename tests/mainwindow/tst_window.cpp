// The window's make-up, start-up and shutdown: controls and menus as designed, the stored
// options across a restart, the height rule, help and About.
#include "windowfixture.h"

#include "mainwindow/frmhelp.h"
#include "mainwindow/frmshow.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

// Qt Test runs init and cleanup around every test slot, and around every data row, so each one
// starts with cleared settings and a new window that is created but not yet shown. Tests that
// depend on layout, activation or keys call show() or open() first. Restart tests replace the
// fixture halfway through, while the settings folder stays, so the second window reads what the
// first one wrote.
class WindowTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    // Held by pointer so that a test can destroy the window and its recording devices and build
    // new ones over the same stored settings. It is declared after m_settings, so it would also be
    // destroyed before the folder is removed.
    std::unique_ptr<WindowFixture> f;

    // Every call opens the store anew. Format, scope and both names must equal those in
    // useTemporarySettings(), otherwise the tests would look at another file than the one
    // redirected there.
    static QSettings settings()
    {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Talvora"), QStringLiteral("Talvora"));
    }

private slots:
    // Runs once, ahead of the first init(). QSettings::setPath() has no effect on QSettings
    // objects that already exist, so the redirection has to come before the first settings() call
    // and the first window.
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        // The window takes its options from the store while it is created, so clearing must come
        // first; otherwise a German or muted run left by the previous test would leak into this
        // one.
        settings().clear();
        f = std::make_unique<WindowFixture>();
        f->create();
    }
    // A failed QVERIFY or QCOMPARE returns from the slot at once, so a close() at the end of a
    // test may not be reached. Dropping the fixture here ends the window in that case too.
    void cleanup() { f.reset(); }

    void labelsAndBoxesStandTopToBottom()
    {
        // The positions compared below come from the layout, which is settled only once the window
        // is shown.
        f->show();
        const QStringList order = {"lblNodeList", "lstNodes", "lblNodeInfo", "txtNodeInfo", "lblConnections",
                                   "lstConnections", "lblConnectionInfo", "txtConnectionInfo", "lblAnnotation",
                                   "txtAnnotation", "lblJoystick", "txtJoystick"};
        const QStringList captions = {"Current &node", "Node &Info", "&Connections", "Connec&tion Info", "&Annotation",
                                      "&Joystick"};
        // Starts below zero so that a first control at the very top, y = 0, still counts as lower
        // than its predecessor.
        int previousTop = -1;
        for (int i = 0; i < order.size(); ++i) {
            QWidget *control = f->window->findChild<QWidget *>(order[i]);
            QVERIFY2(control, qPrintable(order[i]));
            // Mapped into window coordinates, so that controls sitting in different parent widgets
            // can be compared. The comparison is strict: two controls side by side with the same
            // top would fail.
            const int top = control->mapTo(f->window.get(), QPoint(0, 0)).y();
            QVERIFY2(top > previousTop, qPrintable(order[i]));
            previousTop = top;
            // Even places hold labels and the odd place after each holds its box. For i = 4 the
            // control is lblConnections, its caption is captions[2], "&Connections", and its buddy
            // must be order[5], lstConnections.
            if (i % 2 == 0) {
                auto *label = qobject_cast<QLabel *>(control);
                QCOMPARE(label->text(), captions[i / 2]);
                QCOMPARE(label->property("tag").toString(), QStringLiteral("frmMain.") + order[i]);
                QCOMPARE(label->buddy()->objectName(), order[i + 1]);
                // Every list and text box is named after its label, for a screen reader.
                QString name = captions[i / 2];
                QCOMPARE(label->buddy()->accessibleName(), name.remove(QLatin1Char('&')));
            }
        }
        QCOMPARE(f->window->controls().lstConnections->property("tag").toString(), QStringLiteral("frmMain.lstConnections"));
        // One row high: the list shows the current entry only.
        QListWidget *nodes = f->window->controls().lstNodes;
        // Two entries are needed to tell one row from two, and sizeHintForRow(0) gives a row
        // height only when there is a row. The viewport is measured because it leaves out the
        // frame; it must hold one full row but less than two.
        nodes->addItems({QStringLiteral("a"), QStringLiteral("b")});
        QVERIFY(nodes->viewport()->height() >= nodes->sizeHintForRow(0));
        QVERIFY(nodes->viewport()->height() < 2 * nodes->sizeHintForRow(0));
        QVERIFY(f->window->controls().txtNodeInfo->isReadOnly());
        QVERIFY(f->window->controls().txtConnectionInfo->isReadOnly());
        QVERIFY(!f->window->controls().txtAnnotation->isReadOnly());
        QVERIFY(f->window->controls().txtJoystick->isReadOnly());
    }

    // Supplies the rows for menusAsDesigned(), which Qt Test runs once per row. No row opens a
    // diagram, so the enabled column describes the state with nothing loaded: Save is disabled
    // while Open and Exit are enabled.
    void menusAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        // The values must be streamed in the order of the addColumn() calls, with matching types.
        // The item's name doubles as the row's name, so a failure report tells which menu item
        // broke.
        const auto row = [](const char *name, const char *caption, const char *shortcut, bool enabled, bool visible) {
            QTest::newRow(name) << name << caption << shortcut << enabled << visible;
        };
        // For a row with visible = false, like this one, the enabled value is not compared; see
        // the check at the end of menusAsDesigned().
        row("mnuFileNew", "&New", "Ctrl+N", false, false);
        row("mnuFileOpen", "&Open", "Ctrl+O", true, true);
        row("mnuFileSave", "&Save", "Ctrl+S", false, true);
        row("mnuFileSaveas", "Save &As", "", false, true);
        row("mnuFileExit", "E&xit", "", true, true);
        row("mnuEditCut", "Cu&t", "Ctrl+X", false, true);
        row("mnuEditCopy", "&Copy", "Ctrl+C", false, true);
        row("mnuEditPaste", "&Paste", "Ctrl+V", false, true);
        row("mnuEditFind", "&Find", "Ctrl+F", false, true);
        row("mnuEditFindnext", "Find &Next", "F3", false, true);
        row("mnuEditRename", "&Rename node", "", false, true);
        row("mnuEditInsertnode", "&Insert node", "", false, false);
        row("mnuEditAddconnection", "&Add connection", "", false, false);
        row("mnuEditDeletenode", "&Delete node", "", false, false);
        row("mnuEditDeleteconnection", "&Delete connection", "", false, false);
        row("mnuViewTextview", "&Text view", "Ctrl+T", false, true);
        row("mnuViewGraphical", "&Graphical view", "", false, true);
        row("mnuViewMapview", "&Map view", "Ctrl+M", false, true);
        row("mnuOptionsSelectitems", "&Select items to view", "", false, true);
        row("mnuBookmarksAddbookmark", "&Add bookmark", "Ctrl+B", false, true);
        row("mnuOptionsRepresent", "&Represent relationships as nodes", "", true, false);
        row("mnuOptionsShowtactiletablet", "Show &tactile tablet", "", true, false);
        row("mnuOptionsSounds", "&Sounds", "", true, true);
        row("mnuOptionsSoundvolume", "Sound &Volume...", "", true, true);
        row("mnuOptionsNotehint", "Say when a node has a &note", "", true, true);
        row("mnuOptionsSelfvoice", "Speak &connections", "", false, false);
        row("mnuHelpManual", "&Manual", "", true, true);
        row("mnuHelpAbout", "&About", "", true, true);
    }
    // Captions are compared with their ampersands, so a moved access key fails as well. An empty
    // shortcut text becomes an empty QKeySequence, which equals that of an item without a
    // shortcut.
    void menusAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QAction *item = f->menuItem(name);
        QVERIFY(item);
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut(), QKeySequence(shortcut));
        // QTEST compares with the named column of the current row itself, which is why visible and
        // enabled are not fetched above.
        QTEST(item->isVisible(), "visible");
        // Qt reports a hidden item as disabled whatever its own state.
        if (item->isVisible())
            QTEST(item->isEnabled(), "enabled");
        QCOMPARE(item->property("tag").toString(), QStringLiteral("frmMain.") + name);
    }

    // A screen reader's bridge can hand the Alt press of Alt+V over after V has opened the
    // menu; that late Alt must not close it again.
    void aLateAltPressLeavesTheOpenMenuOpen()
    {
        f->open(QStringLiteral("shop.osd"));
        f->press(Qt::Key_V, Qt::AltModifier);
        // The popup may appear only after further events, so this keeps the event loop running
        // until a menu is up.
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(menu->objectName(), QStringLiteral("mnuView"));
        QKeyEvent lateAlt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        // sendEvent() delivers before it returns, so the event may live on the stack and the next
        // check already sees the menu's reaction.
        QApplication::sendEvent(menu, &lateAlt);
        QVERIFY(menu->isVisible());
        // Closes the popup, so that it does not stay active and catch the keys of a later test.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    // Menus and items are compared by object name, which a translation leaves alone; only the
    // language names are compared by caption. actions() also lists hidden items, so adding an item
    // to one of these menus breaks the comparison even if it is not visible.
    void menuBarOrder()
    {
        QStringList menus;
        for (QAction *menu : f->window->menuBar()->actions())
            menus.append(menu->objectName());
        QCOMPARE(menus, (QStringList{"mnuFile", "mnuEdit", "mnuView", "mnuExplore", "mnuBookmarks", "mnuOptions", "mnuHelp"}));
        QStringList view;
        for (QAction *item : f->window->findChild<QMenu *>(QStringLiteral("mnuView"))->actions())
            view.append(item->objectName());
        QCOMPARE(view, (QStringList{"mnuViewTextview", "mnuViewGraphical", "mnuViewMapview", "mnuOptionsSelectitems"}));
        QStringList bookmarks;
        for (QAction *item : f->window->findChild<QMenu *>(QStringLiteral("mnuBookmarks"))->actions())
            bookmarks.append(item->objectName());
        QCOMPARE(bookmarks, (QStringList{"mnuBookmarksAddbookmark", "mnuBar0", "mnuBookmarkList"}));
        QStringList languages;
        for (QAction *item : f->window->findChild<QMenu *>(QStringLiteral("mnuOptionsLanguage"))->actions())
            languages.append(item->text());
        QCOMPARE(languages, (QStringList{"&English", "&Italiano", "Ne&derlands", "&Deutsch"}));
    }

    // With an empty store, creating the window must set every option itself. The sound system is
    // already started once although the window has not been shown.
    void firstStartHasTheDefaults()
    {
        QVERIFY(f->menuItem(QStringLiteral("mnuOptionsSounds"))->isChecked());
        QVERIFY(!f->menuItem(QStringLiteral("mnuOptionsRepresent"))->isChecked());
        QVERIFY(f->menuItem(QStringLiteral("mnuOptionsNotehint"))->isChecked());
        QVERIFY(!f->menuItem(QStringLiteral("mnuExploreGridunits"))->isChecked());
        QCOMPARE(f->spatial.GetSoundVolume(), 5);
        QCOMPARE(f->spatial.started, 1);
        QVERIFY(f->window->findChild<QAction *>(QStringLiteral("mnuOptionsLanguageEnglish"))->isChecked());
        QVERIFY(!f->window->findChild<QAction *>(QStringLiteral("mnuOptionsLanguageGerman"))->isChecked());
    }

    // Every option is moved away from its default, for example sounds from on to off and volume
    // from 5 to 8. A value that was lost on the way would therefore show up as the default after
    // the restart.
    void settingsSurviveARestart()
    {
        f->menuItem(QStringLiteral("mnuOptionsSounds"))->trigger();
        f->menuItem(QStringLiteral("mnuOptionsRepresent"))->trigger();
        f->menuItem(QStringLiteral("mnuOptionsNotehint"))->trigger();
        f->menuItem(QStringLiteral("mnuExploreGridunits"))->setChecked(true);
        int level = 8;
        // Set on the sound device directly, not through the window, so the 8 found in the store
        // below shows that the window picks up the device's own level.
        f->spatial.SetSoundVolume(level);
        f->window->findChild<QAction *>(QStringLiteral("mnuOptionsLanguageGerman"))->trigger();
        // The switch works at once, without a restart. The caption has its access key inside the
        // word, and the accessible name must be the same text without the ampersand.
        QCOMPARE(f->window->findChild<QLabel *>(QStringLiteral("lblNodeList"))->text(), QStringLiteral("Aktueller K&noten"));
        QCOMPARE(f->window->controls().lstNodes->accessibleName(), QStringLiteral("Aktueller Knoten"));
        f->window->close();
        // Closing must shut down the sound and release the joystick exactly once each.
        QCOMPARE(f->spatial.shutDown, 1);
        QCOMPARE(f->joystick.released, 1);
        {
            QSettings stored = settings();
            // Read as text to pin the exact spelling in the file, "True" or "False"; toBool()
            // would accept other spellings too.
            QCOMPARE(stored.value(QStringLiteral("Options/mnuOptionsSounds.Checked")).toString(), QStringLiteral("False"));
            QCOMPARE(stored.value(QStringLiteral("Options/mnuOptionsRepresent.Checked")).toString(), QStringLiteral("True"));
            QCOMPARE(stored.value(QStringLiteral("Options/mnuOptionsNotehint.Checked")).toString(), QStringLiteral("False"));
            QCOMPARE(stored.value(QStringLiteral("Options/mnuExploreGridunits.Checked")).toString(), QStringLiteral("True"));
            QCOMPARE(stored.value(QStringLiteral("Options/Sound volume")).toString(), QStringLiteral("8"));
            QCOMPARE(stored.value(QStringLiteral("User Settings/Language")).toString(), QStringLiteral("German"));
        }

        // The assignment destroys the old fixture before create() makes the next window. The new
        // recording devices know nothing of the old ones, so volume 8 can come only from the
        // store.
        f = std::make_unique<WindowFixture>();
        f->create();
        QVERIFY(!f->menuItem(QStringLiteral("mnuOptionsSounds"))->isChecked());
        QVERIFY(f->menuItem(QStringLiteral("mnuOptionsRepresent"))->isChecked());
        QVERIFY(!f->menuItem(QStringLiteral("mnuOptionsNotehint"))->isChecked());
        QVERIFY(f->menuItem(QStringLiteral("mnuExploreGridunits"))->isChecked());
        QCOMPARE(f->spatial.GetSoundVolume(), 8);
        QVERIFY(f->window->findChild<QAction *>(QStringLiteral("mnuOptionsLanguageGerman"))->isChecked());
        QCOMPARE(f->window->controls().lstNodes->accessibleName(), QStringLiteral("Aktueller Knoten"));
        // At start-up the language reaches the main window only; dialogs follow a later choice.
        QCOMPARE(f->window->itemTypeDialog().windowTitle(), QStringLiteral("Show items by type"));
        // German is already the checked language here, yet choosing it again must still be carried
        // out, because that is what translates the dialogs.
        f->window->findChild<QAction *>(QStringLiteral("mnuOptionsLanguageGerman"))->trigger();
        QVERIFY(f->window->itemTypeDialog().windowTitle() != QStringLiteral("Show items by type"));
    }

    // A settings file that is no settings file at all gives the defaults, silently; the window
    // works, and the exit writes a settings file that reads again.
    void aCorruptSettingsFileGivesTheDefaults()
    {
        // The window from init() goes first, so that none is alive while the file is replaced
        // beneath it.
        f.reset();
        const QString path = settings().fileName();
        {
            // The block closes the file, and so writes out its content, before the next window
            // reads it. The length is passed explicitly because the data begin with a zero byte,
            // which would end an ordinary C string.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray("\0\xff\xfe[User Settings\nLanguage=\x01\x02\n[Options]\n=\nSound volume=\n[", 48));
        }
        f = std::make_unique<WindowFixture>();
        f->create();
        QVERIFY(f->prompts.messages.isEmpty());
        QVERIFY(f->menuItem(QStringLiteral("mnuOptionsSounds"))->isChecked());
        QCOMPARE(f->spatial.GetSoundVolume(), 5);
        QVERIFY(f->window->findChild<QAction *>(QStringLiteral("mnuOptionsLanguageEnglish"))->isChecked());
        f->open(QStringLiteral("shop.osd"));
        QCOMPARE(f->currentID(), QStringLiteral("shop"));
        f->window->close();
        f.reset();
        // status() would report a format error if the file could not be parsed, so this shows that
        // the damaged text was replaced and not merely added to.
        QCOMPARE(settings().status(), QSettings::NoError);
        QCOMPARE(settings().value(QStringLiteral("User Settings/Language")).toString(), QStringLiteral("English"));
        QCOMPARE(settings().value(QStringLiteral("Options/Sound volume")).toString(), QStringLiteral("5"));
    }

    // An unreadable value is treated differently from a missing one: without a volume the window
    // sets level 5, but with "loud" it sets none. "maybe" leaves the sounds at their default, on,
    // while "1" does convert and turns on an option that is off by default.
    void storedValuesThatDoNotConvertAreIgnored()
    {
        f.reset();
        {
            // The block matters: QSettings writes its changes out when it is destroyed, so they
            // are in the file before the window is created.
            QSettings stored = settings();
            stored.setValue(QStringLiteral("Options/Sound volume"), QStringLiteral("loud"));
            stored.setValue(QStringLiteral("Options/mnuOptionsSounds.Checked"), QStringLiteral("maybe"));
            stored.setValue(QStringLiteral("Options/mnuOptionsRepresent.Checked"), QStringLiteral("1"));
        }
        f = std::make_unique<WindowFixture>();
        f->create();
        QVERIFY(f->menuItem(QStringLiteral("mnuOptionsSounds"))->isChecked());
        QVERIFY(f->menuItem(QStringLiteral("mnuOptionsRepresent"))->isChecked());
        // The volume stays at the sound system's start-up value, which reads as level 59.
        QCOMPARE(f->spatial.GetSoundVolume(), 59);
        QCOMPARE(f->spatial.masterVolume(), 10000);
    }

    void advancedCommandsAreShownByTheSettingOrForOneRun()
    {
        QAction *represent = f->menuItem(QStringLiteral("mnuOptionsRepresent"));
        QVERIFY(!represent->isVisible());
        // For one run: the stored setting stays as it was.
        f->window->ShowAdvancedCommands();
        QVERIFY(represent->isVisible());
        // Closing writes the options back. It must store the setting and not the present state of
        // the menus, or one run with advanced commands would turn them on for good.
        f->window->close();
        QCOMPARE(settings().value(QStringLiteral("Options/Show advanced commands")).toString(), QStringLiteral("False"));

        // The setting as a user types it into the settings file, key with blanks and all.
        f.reset();
        const QString path = settings().fileName();
        QFile file(path);
        // WriteOnly empties the file first, so nothing that the close above stored is left beside
        // the typed line.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // Written as plain text because QSettings would itself escape the blanks in the key as
        // %20, and the form a user types would then go untested.
        file.write("[Options]\nShow advanced commands=True\n");
        file.close();
        f = std::make_unique<WindowFixture>();
        f->create();
        QVERIFY(f->menuItem(QStringLiteral("mnuOptionsRepresent"))->isVisible());
        f->window->close();
        // The exit must write back the value it read; a fixed "False" would undo the user's choice
        // after one run.
        QCOMPARE(settings().value(QStringLiteral("Options/Show advanced commands")).toString(), QStringLiteral("True"));
    }

    // Creating the window leaves the joystick alone. Hiding and showing the window activates it a
    // second time, and the count must stay at 1.
    void joystickStartsAtTheFirstActivationOnly()
    {
        QCOMPARE(f->joystick.started, 0);
        f->show();
        QCOMPARE(f->joystick.started, 1);
        f->window->hide();
        f->show();
        QCOMPARE(f->joystick.started, 1);
    }

    void theWindowKeepsItsHeightButNotItsWidth()
    {
        f->show();
        const int height = f->window->designHeight();
        QCOMPARE(f->window->height(), height);
        // Asks for both a new width and 150 more in height: the width must stay at 700 while the
        // height returns to designHeight().
        f->window->resize(700, height + 150);
        // The correction may arrive with a later event, so the height is polled, not read once.
        QTRY_COMPARE(f->window->height(), height);
        QCOMPARE(f->window->width(), 700);
        // The boxes must follow the new width together, which is checked on the first and the last
        // box in the column.
        QCOMPARE(f->window->controls().lstNodes->width(), f->window->controls().txtJoystick->width());
        QVERIFY(f->window->controls().lstNodes->width() > 600);
    }

    // The "No connections" entry is text put into the list, not a control's caption, so a language
    // switch has to fill the list again. Doing so must keep the current node, billing, and the
    // diagram's part of the window title.
    void aLanguageSwitchKeepsTheCaptionAndRenewsTheBoxes()
    {
        f->open(QStringLiteral("shop.osd"));
        f->window->GoToNode(QStringLiteral("billing")); // no connections
        QCOMPARE(f->connectionEntries(), QStringList{QStringLiteral("No connections")});
        f->menuItem("mnuOptionsLanguageGerman")->trigger();
        // Only the part after the dash is translated. The expected text is looked up through the
        // window's own context by its English wording.
        QCOMPARE(f->window->windowTitle(), QStringLiteral("Shop - ") + f->window->context().GetText(QStringLiteral("Ostra System")));
        QCOMPARE(f->connectionEntries(), QStringList{QStringLiteral("Keine Verbindungen")});
        QCOMPARE(f->currentID(), QStringLiteral("billing"));
        f->menuItem("mnuOptionsLanguageEnglish")->trigger();
        QCOMPARE(f->window->windowTitle(), QStringLiteral("Shop - Ostra System"));
    }

    void escapeClosesHelpAndF10OpensTheMenuBar()
    {
        f->open(QStringLiteral("shop.osd"));
        f->menuItem("mnuHelpManual")->trigger();
        // The help window is found as a child of the main window, so the pointer stays valid no
        // longer than f->window does.
        auto *help = f->window->findChild<mainwindow::frmHelp *>(QStringLiteral("frmHelp"));
        QVERIFY(help);
        help->activateWindow();
        // Activation arrives as an event of its own, so wait for it before sending the Escape key.
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help->helpText(), Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());

        // The help window had taken the activation, so the main window must be made active again.
        // press() sends the key to whichever widget has the focus, hence the setFocus() before
        // F10.
        f->show();
        f->window->controls().lstNodes->setFocus();
        f->press(Qt::Key_F10);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuFile"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }

    void helpShowsTheManualAndAboutTheVersion()
    {
        f->menuItem(QStringLiteral("mnuHelpManual"))->trigger();
        auto *help = f->window->findChild<mainwindow::frmHelp *>(QStringLiteral("frmHelp"));
        QVERIFY(help);
        QVERIFY(help->isVisible());
        // Not modal, so the manual can stay open while the user works in the main window.
        QVERIFY(!help->isModal());
        QCOMPARE(help->windowTitle(), QStringLiteral("Ostra Help"));
        QVERIFY(help->helpText()->toPlainText().startsWith(QStringLiteral("TALVORA USER MANUAL")));

        f->menuItem(QStringLiteral("mnuHelpAbout"))->trigger();
        // About goes through the injected prompts, which record it instead of waiting for a click.
        // Exactly one message also shows that opening the manual raised none.
        QCOMPARE(f->prompts.messages.size(), 1);
        QCOMPARE(f->prompts.messages[0].kind, QStringLiteral("information"));
        QCOMPARE(f->prompts.messages[0].title, QStringLiteral("Talvora"));
        // TALVORA_VERSION must be a string literal, as it is joined with its neighbours at compile
        // time. Only the start, name, tab, version and line break, is compared.
        QVERIFY(f->prompts.messages[0].text.startsWith(QStringLiteral("Talvora\t" TALVORA_VERSION "\n")));

        f->window->close(); // closing the main window closes the help window
        QVERIFY(!help->isVisible());
    }

    // create() drops the window made by init() and builds one whose application folder is empty.
    // The help must then open without text and without an error message.
    void aMissingManualLeavesTheHelpEmpty()
    {
        QTemporaryDir emptyFolder;
        f->create(emptyFolder.path());
        f->menuItem(QStringLiteral("mnuHelpManual"))->trigger();
        auto *help = f->window->findChild<mainwindow::frmHelp *>(QStringLiteral("frmHelp"));
        QVERIFY(help);
        QCOMPARE(help->helpText()->toPlainText(), QString());
        QVERIFY(f->prompts.messages.isEmpty());
    }

    // The menu item must take the same way out as closing the window, including the single
    // shutdown of the sound.
    void fileExitClosesTheWindow()
    {
        f->show();
        f->menuItem(QStringLiteral("mnuFileExit"))->trigger();
        QVERIFY(!f->window->isVisible());
        QCOMPARE(f->spatial.shutDown, 1);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
