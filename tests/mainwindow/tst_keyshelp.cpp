// The keys help in the real window: what it says a key would do now, and a sweep over the
// keyboard showing that every key the main window acts on is a row of the table the help
// is read from.
#include "windowfixture.h"

#include "mainwindow/frmnodelist.h"
#include "mainwindow/keycodes.h"
#include "mainwindow/keycontroller.h"
#include "mainwindow/keyshelpcontroller.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

// Checks the keys help against a real main window that is built anew for each test. One test reads
// the help lines for a given box and state of the window, another opens the help dialog with F1
// and leaves it with Escape. The last presses many keys in three boxes, compares a text snapshot
// of the window taken before and after each press, and requires a matching row in the key
// controller's table for every key that changed the snapshot. The snapshot therefore decides which
// keys the sweep can notice.
class KeysHelpTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<WindowFixture> f;

    mainwindow::KeysHelpController &help() { return f->window->keysHelp(); }
    QStringList linesIn(QWidget *box)
    {
        box->setFocus();
        return help().KeysHelpLines(box);
    }

    /// Everything a key can change that the user notices.
    QString observed()
    {
        const auto &g = f->grid;
        // The counters only grow while a test runs, so only a comparison of two snapshots means
        // something, not the values in one. What is missing here goes unnoticed by the sweep: text
        // typed into the annotation box, for example, is not part of it.
        QStringList parts = {f->currentID(),
                             QString::number(f->sound.errors),
                             f->announcer.said.join(u'|'),
                             QString::number(f->bookmarks.set.size()),
                             QString::number(f->bookmarks.gone.size()),
                             QString::number(g.cleared),
                             QString::number(g.added.size()),
                             QString::number(g.executed),
                             QString::number(g.shifts.size()),
                             f->window->context().tactileBufferMode ? QStringLiteral("tactile") : QString(),
                             QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
        return parts.join(u';');
    }

    bool isMenuShortcut(const QKeySequence &key)
    {
        // The search goes through all descendants of the window, so an action counts even if it
        // sits in no menu. Only an action's primary shortcut is compared.
        for (const QAction *action : f->window->findChildren<QAction *>()) {
            if (action->shortcut() == key)
                return true;
        }
        return false;
    }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->open(QStringLiteral("shop.osd"));
    }
    // Qt Test calls this after a failed test too, so a window left in tactile mode or with its
    // dialog open does not reach the next test.
    void cleanup() { f.reset(); }

    void theHelpSaysWhatEachKeyWouldDoNow()
    {
        const mainwindow::MainWindowControls &c = f->window->controls();
        f->window->GoToNode(QStringLiteral("orders"));
        QStringList lines = linesIn(c.lstNodes);
        // Whole entries of the list are compared, so the key names, the colon and the wording must
        // all match exactly. The literal doubles as the failure message and so names the line that
        // was absent.
        for (const char *line : {"Right: go to the first child, Customer: Class", "Left: go to the parent, Shop: Model",
                                 "Ctrl+Home: go to the top node, Shop: Model", "Up: first entry",
                                 "Alt+Left: nothing to go back to",
                                 "Ctrl+2, Ctrl+Shift+2: bookmark 2 is empty; with Shift: put bookmark 2 here",
                                 "F1: Keys here", "Ctrl+Shift+W: Where am I"})
            QVERIFY2(lines.contains(QLatin1String(line)), line);

        f->window->GoToNode(QStringLiteral("item")); // one link, due north to the order
        // Set by hand after the move, so that Customer is what Alt+Left offers; on the orders node
        // above, the same key had nothing to go back to.
        f->history.back = QStringLiteral("customer");
        lines = linesIn(c.lstNodes);
        for (const char *line : {"keypad 8, Ctrl+Shift+Up: go north to Order: Class",
                                 "keypad 6, Ctrl+Shift+Right: no neighbour to the east", "Right: no child is listed",
                                 "Alt+Left: go back to Customer: Class"})
            QVERIFY2(lines.contains(QLatin1String(line)), line);

        // The lists' rows only in their own list; the window's everywhere.
        lines = linesIn(c.txtAnnotation);
        QVERIFY(lines.contains(QStringLiteral("Esc: go to the node list")));
        QVERIFY(!lines.contains(QStringLiteral("Right: no child is listed")));
        lines = linesIn(c.lstConnections);
        QVERIFY2(lines.contains(QStringLiteral("Space: follow the connection to Order: Class")), qPrintable(lines.join(u'\n')));

        // Its own entry mode replaces the tablet's keys.
        f->window->context().tactileBufferMode = true;
        lines = linesIn(c.lstNodes);
        QVERIFY(lines.contains(QStringLiteral("Ctrl+F12: run the tactile tablet command")));
        QVERIFY(!lines.contains(QStringLiteral("Right: no child is listed")));
    }

    void F1ListsTheKeysAndEscapeReturnsTheFocus()
    {
        QPlainTextEdit *annotation = f->window->controls().txtAnnotation;
        annotation->setFocus();
        // Focus can arrive through the event loop, and F1 must not be pressed before it has: the
        // annotation box has to be the place that Escape returns to.
        QTRY_VERIFY(annotation->hasFocus());
        f->press(Qt::Key_F1);
        mainwindow::frmNodeList *dialog = help().dialog();
        QVERIFY(dialog && dialog->isVisible());
        // The box is passed explicitly because the focus may already be in the dialog. One list
        // row per help line is expected.
        QCOMPARE(dialog->list()->count(), help().KeysHelpLines(annotation).size());
        QTRY_VERIFY(dialog->list()->hasFocus());
        QCOMPARE(dialog->list()->currentRow(), 0);
        QTest::keyClick(dialog->list(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->isVisible());
        QTRY_VERIFY(annotation->hasFocus());
    }

    // A key the window acts on without a row of the table would be missing from the help.
    void everyKeyTheWindowActsOnIsARowOfTheTable()
    {
        const mainwindow::MainWindowControls &c = f->window->controls();
        const mainwindow::KeyController &keys = f->window->keyController();
        QList<QPair<Qt::Key, Qt::KeyboardModifiers>> candidates;
        QList<Qt::Key> plain = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Insert,
                                Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown,
                                Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
            plain << Qt::Key(k);
        for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
            plain << Qt::Key(k);
        // The 14 named keys, 12 function keys and 10 digits make 36, and with five modifier sets
        // 180 candidates. The keypad digits below bring that to 190 for each box.
        for (const Qt::KeyboardModifiers mods :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::AltModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
            for (const Qt::Key key : plain)
                candidates.append({key, mods});
        }
        // Qt gives keypad digits the same key codes as the top row; only the keypad modifier tells
        // them apart.
        for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
            candidates.append({Qt::Key(k), Qt::KeypadModifier});

        int acted = 0;
        for (QWidget *box : {static_cast<QWidget *>(c.lstNodes), static_cast<QWidget *>(c.lstConnections),
                             static_cast<QWidget *>(c.txtAnnotation)}) {
            const mainwindow::KeyPlace place = box == c.lstNodes ? mainwindow::KeyPlace::NodeList
                : box == c.lstConnections                       ? mainwindow::KeyPlace::ConnectionList
                                                                : mainwindow::KeyPlace::Window;
            for (const auto &[key, mods] : candidates) {
                // The keypad modifier is dropped for this comparison, so keypad 8 is looked up as
                // a plain 8. The other modifiers stay.
                if (isMenuShortcut(QKeySequence(QKeyCombination(mods & ~Qt::KeypadModifier, key))))
                    continue; // the menus' own, listed from the menus
                // An earlier candidate may have moved to another node, switched tactile mode on or
                // taken the focus away, so all three are put back before each key.
                f->window->GoToNode(QStringLiteral("orders"));
                f->window->context().tactileBufferMode = false;
                box->setFocus();
                // Work still queued from the reset has to finish before the snapshot, or its
                // effects would be put down to the key.
                QApplication::processEvents();
                const QString before = observed();
                QTest::keyClick(box, key, mods);
                if (observed() == before)
                    continue;
                ++acted;
                const QKeyEvent event(QEvent::KeyPress, key, mods);
                const int code = mainwindow::VirtualKeyCode(event);
                bool inTable = false;
                for (const mainwindow::KeyCommand &row : keys.commands()) {
                    // Tactile rows cannot account for the change, as that mode was off when the
                    // key was pressed. Rows for the whole window count in each box, rows for a
                    // list only in that list; for the annotation box, place is Window, so no list
                    // row can match.
                    if (!row.tactileMode && (row.place == mainwindow::KeyPlace::Window || row.place == place)
                        && row.matches(code, mods)) {
                        inTable = true;
                        QVERIFY(!row.keys().isEmpty() && !row.whatNow().isEmpty());
                    }
                }
                QVERIFY2(inTable, qPrintable(QStringLiteral("%1 in %2 acts outside the table")
                                                 .arg(QKeySequence(QKeyCombination(mods, key)).toString(), box->objectName())));
            }
        }
        // Keys without visible effect are skipped, so a window that ignored all input would pass
        // the loop without a single check. This floor, counted over the three boxes together,
        // prevents that.
        QVERIFY(acted > 40);
    }
};

QTEST_MAIN(KeysHelpTest)
#include "tst_keyshelp.moc"
