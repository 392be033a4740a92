// The on-screen tactile tablet over the real main window: its grid buttons type the same
// commands as the keyboard and give the same answers, each button is named by its row and
// column in the current language, and the menu item that shows it is an advanced command.
#include "windowfixture.h"

#include "mainwindow/frmtactileoverlay.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

using mainwindow::frmTactileOverlay;

// Clicks the buttons of the on-screen tablet and checks that the main window reacts as it does to
// typed keys. init() builds a window with its own tactile grid and output, opens siblings.osd and
// moves to c1, so grid answers land in the tablet's Result box, where output() reads them. The
// cases then compare that text, the current node, the focus, the error count or the recorded
// bookmarks. Two of them are driven by tables of rows, and init() and cleanup() run anew for each
// row.
class TactileOverlayTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<WindowFixture> f;

    // Searches the window's children at each call, so no pointer to a destroyed tablet is kept
    // between cases.
    frmTactileOverlay *overlay() { return f->window->findChild<frmTactileOverlay *>(); }
    QString output() { return overlay()->output()->toPlainText(); }
    // The first Ctrl+F12 opens a command and the second ends it. A character's code is used
    // directly as the key, which holds for digits and capital letters; small letters would have to
    // be turned into capitals first.
    void type(const QString &command)
    {
        f->press(Qt::Key_F12, Qt::ControlModifier);
        for (const QChar c : command)
            f->press(Qt::Key(c.unicode()));
        f->press(Qt::Key_F12, Qt::ControlModifier);
    }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        // A language chosen in one case stays out of the next.
        useTemporarySettings(m_settings);
        f = std::make_unique<WindowFixture>();
        // Both flags must be set before create(), which builds the window. With its own output the
        // window writes answers into the tablet's box.
        f->ownTactileGrid = true;
        f->ownTactileOutput = true;
        f->create();
        f->open(QStringLiteral("siblings.osd"));
        f->press(Qt::Key_Right);
        f->press(Qt::Key_Right);
        QCOMPARE(f->currentID(), QStringLiteral("c1"));
        // If the tablet is missing, the failure here keeps the case from running, so the cases use
        // overlay() without checking it for null.
        QVERIFY(overlay());
    }
    void cleanup() { f.reset(); }

    // Types each command, keeps the answer, then clicks the matching button and expects the same
    // text.
    void gridButtonsGiveTheAnswersOfTheTypedCommands()
    {
        // Answers reach the Result box even while the tablet is hidden.
        QVERIFY(!overlay()->isVisible());
        for (const QString &cell : {QStringLiteral("02"), QStringLiteral("20"), QStringLiteral("11")}) {
            type(cell);
            const QString typed = output();
            QVERIFY2(typed.startsWith(QStringLiteral("Connections between ")), qPrintable(cell));
            // Emptied so that a button which does nothing cannot pass on the text left by the
            // typed command.
            overlay()->output()->clear();
            // A typed command gives the column first, while a button's number gives the row first.
            // So "02", column 0 and row 2, becomes 2 * 10 + 0 = 20, and "20" becomes 2.
            const int k = cell.at(1).digitValue() * 10 + cell.at(0).digitValue();
            QTest::mouseClick(overlay()->gridButton(k), Qt::LeftButton);
            QCOMPARE(output(), typed);
        }
        // The box still holds the answer to the last cell, "11", which pairs a node with itself.
        QVERIFY(output().contains(QStringLiteral("No connection exists")));
        QCOMPARE(f->sound.errors, 0);
        // A button past the axis of seven answers with the error sound, as the keys do.
        QTest::mouseClick(overlay()->gridButton(88), Qt::LeftButton);
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(overlay()->gridButton(88)->text(), QStringLiteral("O"));
        QCOMPARE(overlay()->gridButton(87)->text(), QString());
    }

    // Follows position 2 of the axis. At first it is C3, which gets locked. After two shifts the
    // axis starts at C3, so position 2 would be C5, but the lock still gives C3 for both row and
    // column. Once the locks are cleared the same button answers with C5.
    void lockThenAGridButtonLocksThatColumnsNode()
    {
        auto *lock = overlay()->findChild<QPushButton *>(QStringLiteral("cmdLock"));
        auto *shiftDown = overlay()->findChild<QPushButton *>(QStringLiteral("cmdShiftDown"));
        QTest::mouseClick(lock, Qt::LeftButton);
        QTest::mouseClick(overlay()->gridButton(2), Qt::LeftButton); // column 2: C3
        QTest::mouseClick(shiftDown, Qt::LeftButton);
        QTest::mouseClick(shiftDown, Qt::LeftButton);
        QTest::mouseClick(overlay()->gridButton(22), Qt::LeftButton);
        // Only the first line names the two classes. The text box returns its lines separated by a
        // plain line feed, so that is where the text is cut.
        QCOMPARE(output().section(u'\n', 0, 0), QStringLiteral("Connections between C3: Class and C3: Class"));
        QTest::mouseClick(overlay()->findChild<QPushButton *>(QStringLiteral("cmdClearLocks")), Qt::LeftButton);
        QTest::mouseClick(overlay()->gridButton(22), Qt::LeftButton);
        QCOMPARE(output().section(u'\n', 0, 0), QStringLiteral("Connections between C5: Class and C5: Class"));
        QCOMPARE(f->sound.errors, 0);
    }

    // Each row is one click. Where the node stays the same the focus shows the effect, and where
    // the focus stays the same the node does.
    void commandButtonsTypeTheMainWindowsKeys_data()
    {
        // The node to start on, the box with the focus, then the node and the box after the click.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("Home") << "cmdHome" << "c3" << "lstNodes" << "model" << "lstNodes";
        QTest::newRow("Up: to the parent") << "cmdUp" << "c3" << "lstNodes" << "classes" << "lstNodes";
        QTest::newRow("Down: to the first child") << "cmdDown" << "classes" << "lstNodes" << "c1" << "lstNodes";
        // c5 and c7 in this row and the next are not neighbours of c3; they are the targets the
        // test puts into the history before the click.
        QTest::newRow("Back") << "cmdBack" << "c3" << "lstNodes" << "c5" << "lstNodes";
        QTest::newRow("Forward") << "cmdForward" << "c3" << "lstNodes" << "c7" << "lstNodes";
        // Starts in the annotation box, because from the node list the click would change neither
        // the node nor the focus.
        QTest::newRow("Current") << "cmdCurrent" << "c3" << "txtAnnotation" << "c3" << "lstNodes";
        QTest::newRow("Node Info") << "cmdNodeInfo" << "c3" << "lstNodes" << "c3" << "txtNodeInfo";
        QTest::newRow("Connections") << "cmdConnections" << "c3" << "lstNodes" << "c3" << "lstConnections";
        QTest::newRow("Connection info") << "cmdConnectionInfo" << "c3" << "lstNodes" << "c3" << "txtConnectionInfo";
        QTest::newRow("Annotation") << "cmdAnnotation" << "c3" << "lstNodes" << "c3" << "txtAnnotation";
        QTest::newRow("Tab") << "cmdTab" << "c3" << "lstNodes" << "c3" << "txtNodeInfo";
        // The cursor buttons act as arrow keys in the node list: down and up go to the siblings c4
        // and c2, left goes to the parent and right to the first child.
        QTest::newRow("cursor down") << "cmdCursorDown" << "c3" << "lstNodes" << "c4" << "lstNodes";
        QTest::newRow("cursor up") << "cmdCursorUp" << "c3" << "lstNodes" << "c2" << "lstNodes";
        QTest::newRow("cursor left") << "cmdCursorLeft" << "c3" << "lstNodes" << "classes" << "lstNodes";
        QTest::newRow("cursor right") << "cmdCursorRight" << "classes" << "lstNodes" << "c1" << "lstNodes";
        // Needs the focus in the connection list with an entry selected; the first connection of
        // c3 leads to c1.
        QTest::newRow("Go: follows the connection") << "cmdGo" << "c3" << "lstConnections" << "c1" << "lstNodes";
        // The end of this row's name is part of the test: it makes the test function switch to
        // German first. The expected result equals that of the English row, so the button must not
        // depend on the language of its caption.
        QTest::newRow("Connections, in German") << "cmdConnections" << "c3" << "lstNodes" << "c3" << "lstConnections";
    }
    void commandButtonsTypeTheMainWindowsKeys()
    {
        QFETCH(QString, button);
        QFETCH(QString, from);
        QFETCH(QString, focus);
        QFETCH(QString, to);
        QFETCH(QString, focusAfter);
        if (QByteArray(QTest::currentDataTag()).endsWith("in German"))
            f->menuItem("mnuOptionsLanguageGerman")->trigger();
        // Set for every row, though only Back and Forward lead there.
        f->history.back = QStringLiteral("c5");
        f->history.forward = QStringLiteral("c7");
        f->window->GoToNode(from);
        auto *box = f->window->findChild<QWidget *>(focus);
        box->setFocus();
        // A connection list needs a current row for Go to follow. The node list is left out
        // because GoToNode() has already chosen its row, and row 0 would be another entry.
        if (auto *list = qobject_cast<QListWidget *>(box); list && list != f->window->controls().lstNodes)
            list->setCurrentRow(0);
        QTest::mouseClick(overlay()->findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(f->currentID(), to);
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        // A button that typed a key the window cannot use at this place would show up here as an
        // error sound.
        QCOMPARE(f->sound.errors, 0);
    }

    void bookmarkButtonsGoToOrSetTheirBookmarks()
    {
        const auto click = [this](const char *name) {
            QTest::mouseClick(overlay()->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
        };
        // The buttons stand for the digits 0, 1, 3 and 4: bookmark positions 9, 0, 2 and 3.
        click("cmdBookmark0");
        click("cmdBookmark1");
        click("cmdBookmark4");
        // The list keeps the order of the clicks: 0 gives 9, 1 gives 0 and 4 gives 3.
        QCOMPARE(f->bookmarks.gone, (QList<int>{9, 0, 3}));
        QVERIFY(f->bookmarks.set.isEmpty());
        // The tick turns the next bookmark click from going into setting.
        overlay()->setBookmarkBox()->setChecked(true);
        click("cmdBookmark3");
        QCOMPARE(f->bookmarks.set, QList<int>{2});
        // The box is unticked after one use.
        QVERIFY(!overlay()->setBookmarkBox()->isChecked());
        click("cmdBookmark3");
        QCOMPARE(f->bookmarks.gone, (QList<int>{9, 0, 3, 2}));
        // Unchanged, while the list above has grown by 2: the second click on the same button went
        // to the bookmark and did not set it again.
        QCOMPARE(f->bookmarks.set, QList<int>{2});
    }

    void captionsFollowTheLanguage()
    {
        // Two buttons say "Up": a screen reader tells them apart by their descriptions.
        const auto button = [this](const char *name) { return overlay()->findChild<QPushButton *>(QLatin1String(name)); };
        QCOMPARE(button("cmdUp")->text(), button("cmdCursorUp")->text());
        QCOMPARE(button("cmdUp")->accessibleDescription(), QStringLiteral("To the parent node"));
        QCOMPARE(button("cmdCursorUp")->accessibleDescription(), QStringLiteral("Arrow key up"));
        // The tablet already exists at this point, so its captions, descriptions and title must
        // change in place.
        f->menuItem("mnuOptionsLanguageGerman")->trigger();
        QCOMPARE(button("cmdDown")->accessibleDescription(), QStringLiteral("Zum ersten Kind"));
        QCOMPARE(overlay()->windowTitle(), QStringLiteral("Taktiles Tablett"));
        QCOMPARE(overlay()->findChild<QPushButton *>(QStringLiteral("cmdBack"))->text(), QStringLiteral("Zurück"));
        QCOMPARE(overlay()->findChild<QPushButton *>(QStringLiteral("cmdBookmark3"))->text(), QStringLiteral("Lesezeichen 3"));
        QCOMPARE(overlay()->setBookmarkBox()->text(), QStringLiteral("Lesezeichen setzen"));
        QCOMPARE(overlay()->output()->accessibleName(), QStringLiteral("Ergebnis"));
    }

    // The first column is also the end of the menu item's object name, so it must be spelled as it
    // is there.
    void gridButtonsAreNamedByRowAndColumnInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << "English" << "Row 2, column 5";
        QTest::newRow("Italian") << "Italian" << "Riga 2, colonna 5";
        QTest::newRow("Dutch") << "Dutch" << "Rij 2, kolom 5";
        QTest::newRow("German") << "German" << "Zeile 2, Spalte 5";
    }
    void gridButtonsAreNamedByRowAndColumnInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        f->menuItem(QStringLiteral("mnuOptionsLanguage") + language)->trigger();
        // Button 25 is row 2, column 5: the tens give the row and the units the column.
        QCOMPARE(overlay()->gridButton(25)->accessibleName(), name);
        // Derives the name of button 52 by swapping the digits, with x as a placeholder: "Row 2,
        // column 5" becomes "Row x, column 5", then "Row x, column 2", then "Row 5, column 2".
        // This works as long as the names in the table contain no x of their own and each digit
        // only once.
        QCOMPARE(overlay()->gridButton(52)->accessibleName(), QString(name).replace(u'2', u'x').replace(u'5', u'2').replace(u'x', u'5'));
    }

    // Goes from the hidden menu item to the shown tablet and back to hidden, so the steps depend
    // on their order.
    void theMenuItemShowsTheTabletOnlyAsAnAdvancedCommand()
    {
        QAction *item = f->menuItem("mnuOptionsShowtactiletablet");
        QVERIFY(!item->isVisible());
        f->window->ShowAdvancedCommands();
        QVERIFY(item->isVisible());
        QVERIFY(item->isEnabled());
        item->trigger();
        QVERIFY(overlay()->isVisible());
        // Once shown, an answer takes the focus, so that a screen reader reads it.
        QTest::mouseClick(overlay()->gridButton(20), Qt::LeftButton);
        // The focus may arrive only after some events have been handled, so the comparison is
        // retried. The cast gives both sides the same pointer type, which the comparison needs.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(overlay()->output()));
        // The key is sent to the tablet itself and not to the Result box, which has the focus now.
        QTest::keyClick(overlay(), Qt::Key_Escape);
        QVERIFY(!overlay()->isVisible());
    }
};

QTEST_MAIN(TactileOverlayTest)
#include "tst_tactileoverlay.moc"
