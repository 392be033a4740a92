// The map window: the stick and the keyboard cursor point at cells, the cue follows the name
// under them, the first button or Enter goes to the node; opened from the real window's
// View menu over a diagram node.
#include "windowfixture.h"

#include "analysis/diagrammap.h"
#include "devices/ispatialsound.h"
#include "mainwindow/viewscontroller.h"
#include "views/frmmap.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTimer>

namespace {

/// Logs the cue calls in order: "silence" and "play x z".
struct CueLog final : devices::ISpatialSound {
    // Written only by the position cue and the silence call; the other overrides leave no trace.
    // Tests compare the order of entries, so extra or missing calls count as failures.
    QStringList calls;
    void StartSpatialSound() override {}
    void ShutdownSpatialSound() override {}
    void PlayDirectionSound(int) override {}
    // arg() drops trailing zeros, so column 8, row 2 is logged as "play 1 -0.5".
    void PlayPositionSound(float x, float z) override { calls << QStringLiteral("play %1 %2").arg(x).arg(z); }
    void SilenceSpatialSound() override { calls << QStringLiteral("silence"); }
    void StopSpatialSound() override {}
    int GetSoundVolume() const override { return 59; }
    void SetSoundVolume(int &) override {}
    void setSoundsEnabled(bool) override {}
    bool setHeadphones(bool) override { return false; }
};

// Stick value pointing at a map column or row.
int stick(int cell) { return cell * 65535 / 8; }

} // namespace

// Tests the map window in two settings. Most tests use a map built in init() with two named cells,
// feed it stick positions or keys, and read the results from the cue log and the list of visited
// IDs. The last two drop that map and open one from a real main window, where a timer does the
// checks while the key press is still waiting for the dialog.
class MapTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    // The map calls this log after construction, so the log has to outlive it. Members are
    // destroyed in reverse order, which keeps it declared above the map.
    CueLog cue;
    QStringList wentTo;
    std::unique_ptr<views::frmMap> map;

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        // The log and the ID list belong to the test object and persist between tests, so they are
        // emptied before each new map.
        cue.calls.clear();
        wentTo.clear();
        map = std::make_unique<views::frmMap>(cue, [this](const QString &id) { wentTo << id; });
        analysis::DiagramMap cells;
        // Only the top left cell and column 8 of row 2 have names; tests use the rest as empty
        // cells.
        cells.set(0, 0, QStringLiteral("a"), QStringLiteral("Alpha"));
        cells.set(8, 2, QStringLiteral("b"), QStringLiteral("Beta"));
        map->SetMap(cells);
        map->show();
    }
    void cleanup() { map.reset(); }

    void theCueStartsOnceOverANameAndStopsOverAnEmptyCell()
    {
        // The third argument is the button, with -1 for a move without a press. 32767 is also what
        // stick(4) gives.
        map->JoystickCallback(32767, 32767, -1); // at rest: cell (4, 4), empty
        QCOMPARE(map->textBox()->text(), QString());
        map->JoystickCallback(stick(8), stick(2), -1);
        // 100 units is far less than a cell's width of about 8192, so the stick stays on Beta and
        // nothing new may be logged.
        map->JoystickCallback(stick(8) - 100, stick(2) + 100, -1); // held over the same node
        QCOMPARE(map->textBox()->text(), QStringLiteral("Beta"));
        QCOMPARE(map->textBox()->selectedText(), QStringLiteral("Beta"));
        map->JoystickCallback(32767, 32767, -1);
        map->JoystickCallback(stick(8), stick(2), -1); // back: restarted
        // By step: rest gives silence; Beta gives silence, then play; holding gives nothing; rest
        // gives silence; the return gives silence, then play.
        QCOMPARE(cue.calls, (QStringList{QStringLiteral("silence"), QStringLiteral("silence"), QStringLiteral("play 1 -0.5"),
                                         QStringLiteral("silence"), QStringLiteral("silence"), QStringLiteral("play 1 -0.5")}));
        QVERIFY(wentTo.isEmpty());
    }

    void theFirstButtonGoesToTheNodeUnderTheStickOnly()
    {
        // Button 0 is the first button. This press and the next each miss one condition, a named
        // cell or the right button, so the map must stay open.
        map->JoystickCallback(32767, 32767, 0); // empty cell: nothing
        map->JoystickCallback(0, 0, 1);         // another button: nothing
        QVERIFY(map->isVisible());
        QVERIFY(wentTo.isEmpty());
        map->JoystickCallback(0, 0, 0);
        QVERIFY(!map->isVisible());
        QCOMPARE(wentTo, QStringList{QStringLiteral("a")});
        QCOMPARE(cue.calls.last(), QStringLiteral("silence"));
    }

    void arrowKeysMoveACursorAndEnterGoesToItsNode()
    {
        QListWidget *grid = map->grid();
        // A focus widget exists only in an active window, so the focus check has to wait for
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(map.get()));
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(map->currentCell(), (analysis::MapCell{4, 4}));
        QTest::keyClick(grid, Qt::Key_Return); // empty centre cell
        QVERIFY(wentTo.isEmpty());
        // The cursor starts in column 4, so four presses reach column 8 and the fifth must change
        // nothing.
        for (int i = 0; i < 5; ++i) // the last one stops at the edge
            QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(map->currentCell(), (analysis::MapCell{8, 4}));
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(map->textBox()->text(), QStringLiteral("Beta"));
        QCOMPARE(cue.calls.last(), QStringLiteral("play 1 -0.5"));
        // Each cell tells a screen reader its name and where it is.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        // Children are numbered row by row, nine to a row: row 2, column 8 is child 26. The spoken
        // position counts from 1, hence column 9, row 3.
        QCOMPARE(list->child(2 * 9 + 8)->text(QAccessible::Name), QStringLiteral("Beta, column 9, row 3"));
        QCOMPARE(list->child(2 * 9 + 7)->text(QAccessible::Name), QStringLiteral("Column 8, row 3"));
        // Left at the first column does not wrap to the line above.
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(map->currentCell(), (analysis::MapCell{0, 2}));
        // From row 2 the second press reaches row 0, and the third must stay there.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(map->currentCell(), (analysis::MapCell{0, 0}));
        QCOMPARE(map->textBox()->text(), QStringLiteral("Alpha"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(wentTo, QStringList{QStringLiteral("a")});
        QVERIFY(!map->isVisible());
    }

    void escapeClosesAndSilences()
    {
        // Puts the stick on Alpha first, so that a cue has been started for Escape to silence.
        map->JoystickCallback(0, 0, -1);
        QTest::keyClick(map->grid(), Qt::Key_Escape);
        QVERIFY(!map->isVisible());
        QCOMPARE(cue.calls.last(), QStringLiteral("silence"));
        QVERIFY(wentTo.isEmpty());
    }

    void ctrlMOpensTheDiagramsMapFromTheMainWindow()
    {
        // The map from init() is a separate window; without it the only map is the one the main
        // window opens.
        map.reset();
        WindowFixture f;
        f.open(QStringLiteral("exits.osd")); // Orders shows Order, Order again and an end of places
        f.window->GoToNode(QStringLiteral("orders"));
        QCOMPARE(f.currentID(), QStringLiteral("orders"));
        bool checked = false;
        // The key press below does not return while the modal map is open, so the checks are
        // queued beforehand and run inside the dialog's event loop.
        QTimer::singleShot(0, [&] {
            auto *shown = qobject_cast<views::frmMap *>(QApplication::activeModalWidget());
            if (!shown) {
                // Closing an unexpected dialog lets the key press return, and the test then fails
                // on the unset flag instead of hanging.
                if (QWidget *other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            checked = shown->map().idAt(0, 0) == u"order" && shown->map().idAt(8, 0) == u"places"
                      && shown->map().idAt(4, 0).isEmpty();
            // Full right at the top is cell (8, 0), and button 0 goes to its node and closes the
            // map. The cells are read before this for that reason.
            shown->JoystickCallback(65535, 0, 0);
        });
        f.press(Qt::Key_M, Qt::ControlModifier);
        QVERIFY(checked);
        QCOMPARE(f.currentID(), QStringLiteral("places"));
    }

    void cellNamesFollowTheLanguage()
    {
        map.reset();
        WindowFixture f;
        f.open(QStringLiteral("exits.osd"));
        f.window->GoToNode(QStringLiteral("orders"));
        // The language is switched before the map opens, so its names are expected in Italian from
        // the start.
        f.menuItem("mnuOptionsLanguageItalian")->trigger();
        QStringList names;
        QTimer::singleShot(0, [&] {
            auto *shown = qobject_cast<views::frmMap *>(QApplication::activeModalWidget());
            if (!shown)
                return;
            // Child 0 is a named cell and child 4 an empty one, which covers both forms of the
            // cell text.
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(shown->grid());
            names << list->text(QAccessible::Name) << list->child(0)->text(QAccessible::Name)
                  << list->child(4)->text(QAccessible::Name);
            // Ends the modal loop without choosing a node, so that the key press below can return.
            shown->reject();
        });
        f.press(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(names, (QStringList{QStringLiteral("Griglia della mappa"), QStringLiteral("Order, colonna 1, riga 1"),
                                     QStringLiteral("Colonna 5, riga 1")}));
    }
};

QTEST_MAIN(MapTest)
#include "tst_map.moc"
