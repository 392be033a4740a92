// The Explore menu in the real window on the shop fixture: what is said for the summary and
// where-am-I, the neighbour list and the path list walked with the keyboard, and the radar's
// plays through the recording cue.
#include "windowfixture.h"

#include "mainwindow/frmnodelist.h"
#include "mainwindow/neighbourradar.h"
#include "mainwindow/orientationcontroller.h"

// Presses the Explore shortcuts in a real window and compares what is announced, listed and played
// with what the shop diagram should give. init() opens shop.osd in a new window before each test,
// so its opening summary is already recorded when a test begins. Tests move to a node, press a key
// and read the last announcement, the rows of the node list dialog or the positions of the
// recorded cues. Dialogs, focus and the radar change through the event loop, so those checks wait
// where needed. Sound and play records add up, which is why tests clear them or compare with an
// earlier count.
class OrientationTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<WindowFixture> f;

    // Asked for anew on each call, since every test has its own window and a stored reference
    // would dangle.
    mainwindow::OrientationController &orientation() { return f->window->orientation(); }
    // Gives an empty string when nothing was said, so a comparison fails cleanly; constLast() must
    // not be called on an empty list.
    QString lastSaid() const { return f->announcer.said.isEmpty() ? QString() : f->announcer.said.constLast(); }
    // Needs the dialog to exist already, so it is called after a key has opened a list.
    QStringList dialogEntries()
    {
        QStringList entries;
        const QListWidget *list = orientation().nodeListDialog()->list();
        for (int row = 0; row < list->count(); ++row)
            entries.append(list->item(row)->text());
        return entries;
    }
    // Sends the key to the dialog's list, waiting first because focus arrives through the event
    // loop. A failed check returns from this helper alone, and the calling test carries on.
    void pressInDialog(Qt::Key key)
    {
        mainwindow::frmNodeList *dialog = orientation().nodeListDialog();
        QVERIFY(dialog && dialog->isVisible());
        QTRY_VERIFY(dialog->list()->hasFocus());
        QTest::keyClick(dialog->list(), key);
    }
    // Keeps x and z of each play in playing order, which is what the radar test compares.
    QList<QPair<float, float>> plays() const
    {
        QList<QPair<float, float>> positions;
        for (const auto &play : f->spatial.output().plays)
            positions.append({play.x, play.z});
        return positions;
    }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->open(QStringLiteral("shop.osd"));
    }
    void cleanup() { f.reset(); }

    void theSummaryCountsTheDiagramOrTheWholeModel()
    {
        // Said once the diagram opened, for the whole model.
        const QString model = QStringLiteral("Shop, Model: 1 Class Diagram, 4 Class, 3 Package, 1 Association, 1 Model; "
                                             "connections: 1 Dependency, 2 Association, 1 Composition.");
        // An exact list of one: the open says the summary once and nothing else. Of the 3 packages
        // one lies in Orders, one in Archive and one is Billing; the 1 Model is Archive, as the
        // root does not count itself.
        QCOMPARE(f->announcer.said, QStringList{model});
        f->window->GoToNode(QStringLiteral("invoice")); // inside a package inside the class diagram
        f->press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // The summary is for the nearest enclosing diagram or model. The package around Invoice is
        // passed over, and Orders is described.
        QCOMPARE(lastSaid(), QStringLiteral("Orders, Class Diagram: 4 Class, 1 Package, 1 Association; "
                                            "connections: 1 Dependency, 2 Association, 1 Composition."));
        f->window->GoToNode(QStringLiteral("billing"));
        f->press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // Billing lies directly in the root, so the search upwards ends at the whole model.
        QCOMPARE(lastSaid(), model);
        f->window->GoToNode(QStringLiteral("old"));
        f->press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // Archive is a model inside the model, so it is chosen before the root.
        QCOMPARE(lastSaid(), QStringLiteral("Archive, Model: 1 Package."));
        // Asked directly, a package is summed up by its own contents, here none; the shortcut
        // would have climbed past it.
        QCOMPARE(orientation().SummaryText(*f->state().nodeById(QStringLiteral("billing"))),
                 QStringLiteral("Billing, Package: empty."));
    }

    void whereAmISaysThePathThePlaceAndWhatHangsOnTheNode()
    {
        f->window->GoToNode(QStringLiteral("order"));
        f->press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
        // The package is not listed, so Order is the second of four.
        QCOMPARE(lastSaid(), QStringLiteral("Order, Class, in Orders, Class Diagram, in Shop, Model. 2 of 4. "
                                            "Children: 0, connections: 1."));
        f->window->GoToNode(QStringLiteral("shop"));
        f->press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
        // Children follow the same filter as the node list: Orders and Archive make 2, and the
        // package Billing is not counted.
        QCOMPARE(lastSaid(), QStringLiteral("Shop, Model. 1 of 1. Children: 2, connections: 0."));
    }

    void theNeighbourListGoesWhereEnterIsPressedAndEscapeStays()
    {
        f->window->GoToNode(QStringLiteral("customer"));
        // From the connections list too.
        f->window->controls().lstConnections->setFocus();
        f->press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        // Order lies east at 200, the usual link length here; the association node has no
        // position, so it is filed towards the corner of the drawing, north-west.
        QCOMPARE(dialogEntries(), (QStringList{QStringLiteral("Order, Class, east, near"),
                                               QStringLiteral("places, Association, north-west, near")}));
        pressInDialog(Qt::Key_Escape);
        QTRY_VERIFY(!orientation().nodeListDialog()->isVisible());
        QCOMPARE(f->currentID(), QStringLiteral("customer"));
        // Focus goes to the node list although the dialog was opened from the connections list.
        QTRY_VERIFY(f->window->controls().lstNodes->hasFocus());

        // Changes the wording of distances and not the order of rows. The list is filled anew each
        // time it opens, so the next press shows it: "near" becomes 200, and 141 is what a
        // diagonal of 100 by 100 rounds down to.
        orientation().gridUnitsAction()->setChecked(true);
        f->press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(dialogEntries(), (QStringList{QStringLiteral("Order, Class, east, 200 grid units"),
                                               QStringLiteral("places, Association, north-west, 141 grid units")}));
        // No arrow key comes first, so this also checks that the first row is selected when the
        // list opens.
        pressInDialog(Qt::Key_Return);
        QTRY_VERIFY(!orientation().nodeListDialog()->isVisible());
        QCOMPARE(f->currentID(), QStringLiteral("order"));
        QTRY_VERIFY(f->window->controls().lstNodes->hasFocus());

        // A node with no position has no directions, so no list.
        f->window->GoToNode(QStringLiteral("places"));
        // Taken just before the key press, so errors from earlier steps do not count.
        const int errors = f->sound.errors;
        f->press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f->sound.errors, errors + 1);
        QCOMPARE(lastSaid(), QStringLiteral("No neighbour lies in a direction"));
        // The dialog object stays after closing, so the test asks whether it is visible and not
        // whether it is null.
        QVERIFY(!orientation().nodeListDialog()->isVisible());
    }

    void theRadarPlaysEachNeighbourInTurnUntilAKeyStopsIt()
    {
        // The same cue, played straight in the two directions: east and north-west.
        RecordingSpatialSound reference;
        // The expected positions come from the cue itself and not from written coordinates, so the
        // test stays valid if the cue places its sounds elsewhere.
        reference.StartSpatialSound();
        reference.PlayDirectionSound(4);
        reference.SilenceSpatialSound();
        reference.PlayDirectionSound(14);
        QList<QPair<float, float>> expected;
        for (const auto &play : reference.output().plays)
            expected.append({play.x, play.z});
        // Guards the comparisons below, which two empty lists would also satisfy.
        QCOMPARE(expected.size(), 2);

        f->window->GoToNode(QStringLiteral("customer"));
        // Drops whatever opening and moving have recorded, so the lists hold the radar's output
        // alone.
        f->spatial.output().plays.clear();
        f->announcer.said.clear();
        f->press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        mainwindow::NeighbourRadar &radar = orientation().radar();
        QVERIFY(radar.isRunning());
        // The first neighbour plays at once with the key press; the second has to wait for the
        // timer.
        QCOMPARE(plays(), expected.mid(0, 1));
        QCOMPARE(f->announcer.said, QStringList{QStringLiteral("Order, Class, east")});
        QTRY_VERIFY_WITH_TIMEOUT(!radar.isRunning(), 3000);
        QCOMPARE(plays(), expected);
        QCOMPARE(f->announcer.said, (QStringList{QStringLiteral("Order, Class, east"),
                                                 QStringLiteral("places, Association, north-west")}));

        // Any key stops it, and does nothing else.
        f->spatial.output().plays.clear();
        f->press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(radar.isRunning());
        // Counted after the start, so the increase below belongs to the key that stops the radar.
        const int silenced = f->spatial.silenced;
        f->press(Qt::Key_Down);
        QVERIFY(!radar.isRunning());
        QVERIFY(f->spatial.silenced > silenced);
        // Down was swallowed by the radar, otherwise the current node would have changed.
        QCOMPARE(f->currentID(), QStringLiteral("customer"));
        // Waits two full steps: a timer still running would have played the second neighbour by
        // then.
        QTest::qWait(2 * mainwindow::NeighbourRadar::kStepMilliseconds);
        QCOMPARE(plays().size(), 1);

        // With Sounds off the names are said and no cue plays.
        f->menuItem("mnuOptionsSounds")->setChecked(false);
        f->spatial.output().plays.clear();
        f->announcer.said.clear();
        f->press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!radar.isRunning(), 3000);
        QVERIFY(plays().isEmpty());
        // Both neighbours are still named, so the radar keeps its pace without the cue.
        QCOMPARE(f->announcer.said.size(), 2);
    }

    void thePathToTheMarkedNodeTakesTheFewestConnections()
    {
        // The base for the whole test: the two refused searches must bring it to +1 and +2, and
        // nothing between them may sound an error.
        const int errors = f->sound.errors;
        f->window->GoToNode(QStringLiteral("customer"));
        f->press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(lastSaid(), QStringLiteral("No node is marked as path end"));
        QCOMPARE(f->sound.errors, errors + 1);

        // The end is marked while standing on it; the search then starts from whichever node is
        // current when Ctrl+Shift+P is pressed.
        f->window->GoToNode(QStringLiteral("item"));
        f->press(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(lastSaid(), QStringLiteral("Path end: Item, Class"));
        f->window->GoToNode(QStringLiteral("customer"));
        f->press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        // Two connections lead from Customer to Item, by way of Order. The announcement gives
        // names alone, while the dialog's rows add each node's type.
        QCOMPARE(lastSaid(), QStringLiteral("Customer, by Dependency to Order, by Composition to Item"));
        QCOMPARE(dialogEntries(), (QStringList{QStringLiteral("Customer, Class"), QStringLiteral("by Dependency to Order, Class"),
                                               QStringLiteral("by Composition to Item, Class")}));
        // Row 0 is the start itself, so one Down selects Order, and Enter goes to that step and
        // not to the end of the path.
        pressInDialog(Qt::Key_Down);
        pressInDialog(Qt::Key_Return);
        QTRY_VERIFY(!orientation().nodeListDialog()->isVisible());
        QCOMPARE(f->currentID(), QStringLiteral("order"));
        QTRY_VERIFY(f->window->controls().lstNodes->hasFocus());

        // Exits lead one way: nothing leads from the billing package anywhere.
        f->window->GoToNode(QStringLiteral("billing"));
        f->press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        // The message names the marked node, which shows that the mark outlasts both a finished
        // search and the jump from the list.
        QCOMPARE(lastSaid(), QStringLiteral("No connection: Item, Class"));
        QCOMPARE(f->sound.errors, errors + 2);

        // A mark belongs to its diagram.
        f->open(QStringLiteral("shop.osd"));
        f->window->GoToNode(QStringLiteral("customer"));
        f->press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(lastSaid(), QStringLiteral("No node is marked as path end"));
    }
};

// Builds a separate test program with its own main(); the moc output has to follow the class it
// describes.
QTEST_MAIN(OrientationTest)
#include "tst_orientation.moc"
