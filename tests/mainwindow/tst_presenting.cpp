// Presenting a node: the boxes' contents, connection ends, the item-type dialog and the
// annotation that is written back to the node.
#include "windowfixture.h"

#include "mainwindow/frmshow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

// Moves a real window between nodes of a diagram and compares its lists and text boxes with the
// diagram state behind them. A new fixture with shop.osd open is built around each test, while the
// temporary settings folder lasts for the whole class. Tests reach the window through GoToNode,
// list rows, key strokes or menu items, then read the result from the controls or the fixture's
// recorders. The item-type dialog blocks the menu trigger that opens it, so those tests queue
// their clicks first and check the outcome once the trigger returns.
class PresentingTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    // Set only between init and cleanup; the accessor below dereferences it without a check.
    std::unique_ptr<WindowFixture> f;

    const mainwindow::MainWindowControls &c() { return f->window->controls(); }

private slots:
    // Runs once, ahead of the first init, so the settings are redirected before a window is built.
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->open(QStringLiteral("shop.osd"));
    }
    // Without this reset, the assignment in init would build the next fixture while the previous
    // one was still alive.
    void cleanup() { f.reset(); }

    void theBoxesShowTheCurrentNode()
    {
        f->window->GoToNode(QStringLiteral("customer"));
        model::CNode *const customer = f->state().currentNode;
        QCOMPARE(c().txtNodeInfo->toPlainText(),
                 QStringLiteral("private Attribute name : String\npublic  Operation placeOrder(Item item): Order\n"));
        QCOMPARE(c().txtAnnotation->toPlainText(), QStringLiteral("Someone who buys.\nHas an account.\n"));
        // The same annotation in its stored form: the node keeps CR LF where the box gives back
        // plain LF.
        QCOMPARE(customer->annotation(), QStringLiteral("Someone who buys.\r\nHas an account.\r\n"));
        QCOMPARE(c().txtConnectionInfo->toPlainText(), QString());
        QCOMPARE(c().txtJoystick->text(), QString());
        // An exit to an association's end lists the end's name seen from the far end.
        const auto end = static_cast<model::CConnectionEnd *>(f->state().nodeIndex.find(QStringLiteral("places-order")));
        // The list does not follow the order of the exits: row 1 is the association's end, while
        // row 0 is the exit at index 1.
        QCOMPARE(f->connectionEntries().value(1), end->nameFromFarEnd(f->state().nodeIndex));
        QCOMPARE(f->connectionEntries().value(0), customer->exits().at(1)->name());
        // A lower bound rather than an exact count, so additional silencing does not fail the
        // test.
        QVERIFY(f->spatial.silenced >= 2);
        QCOMPARE(f->grid.axisNodes.last(), QStringLiteral("customer"));
    }

    void connectionInfoDescribesTheFarEndFirstLikeTheList_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("info");
        // Each node's exit leads to its own end of the association, as XMI exports have it.
        QTest::newRow("near end with a line break") << "customer" << "Association with Order"
            << "Association with Order\nType: Association\nMultiplicity: 0..*\nAggregation: composite\n"
               "Association with Customer\nType: Association\nMultiplicity: 1\n";
        // The two blocks of the row above, swapped. Order's block now comes last and stops right
        // after "composite", whereas Customer's block keeps its line break even when last.
        QTest::newRow("far end ends without one") << "order" << "Association with Customer"
            << "Association with Customer\nType: Association\nMultiplicity: 1\n"
               "Association with Order\nType: Association\nMultiplicity: 0..*\nAggregation: composite";
    }
    void connectionInfoDescribesTheFarEndFirstLikeTheList()
    {
        QFETCH(QString, node);
        QFETCH(QString, entry);
        QFETCH(QString, info);
        // Replaces the shop.osd that init has opened.
        f->open(QStringLiteral("ends.osd"));
        f->window->GoToNode(node);
        // Also makes sure that row 0 exists before it is selected.
        QCOMPARE(f->connectionEntries(), QStringList{entry});
        c().lstConnections->setCurrentRow(0);
        QCOMPARE(c().txtConnectionInfo->toPlainText(), info);
    }

    // The same id is passed twice and ends at two different nodes, because the result depends on
    // the node that is current at the time.
    void goingToAConnectionEnd()
    {
        // From elsewhere, an end stands for the relationship node that holds it...
        f->window->GoToNode(QStringLiteral("customer"));
        f->window->GoToNode(QStringLiteral("places-order"));
        QCOMPARE(f->currentID(), QStringLiteral("places"));
        // ...and from that node, one of its own ends leads across to the node it names.
        f->window->GoToNode(QStringLiteral("places-order"));
        QCOMPARE(f->currentID(), QStringLiteral("order"));
    }

    void anUnknownIdPresentsTheCurrentNodeAgain()
    {
        f->window->GoToNode(QStringLiteral("order"));
        // Taken before the loop, so both the empty and the unknown id are measured against the
        // list of the valid move.
        const QStringList entries = f->nodeEntries();
        for (const QString &id : {QString(), QStringLiteral("no such node")}) {
            f->window->GoToNode(id);
            QCOMPARE(f->currentID(), QStringLiteral("order"));
            QCOMPARE(f->nodeEntries(), entries);
            QCOMPARE(f->selectedNodeEntry(), QStringLiteral("Order: Class"));
        }
    }

    void clickingANodeEntryGoesThere()
    {
        f->window->GoToNode(QStringLiteral("customer"));
        // The rows here are Customer, Order, Item, counted from 0; selecting one is enough to
        // move, with no key or double click.
        c().lstNodes->setCurrentRow(2);
        QCOMPARE(f->currentID(), QStringLiteral("item"));
        QCOMPARE(f->selectedNodeEntry(), QStringLiteral("Item: Class"));
    }

    void editingTheAnnotationWritesItBack()
    {
        f->window->GoToNode(QStringLiteral("order"));
        c().txtAnnotation->setFocus();
        QTest::keyClicks(c().txtAnnotation, QStringLiteral("Ab"));
        QTest::keyClick(c().txtAnnotation, Qt::Key_Return);
        QTest::keyClicks(c().txtAnnotation, QStringLiteral("c"));
        // The exact match holds because the typed text is the whole annotation: "Ab", Return and
        // "c" become "Ab\r\nc" in the node.
        QCOMPARE(f->state().nodeById(QStringLiteral("order"))->annotation(), QStringLiteral("Ab\r\nc"));
        // Presenting a node fills the box without touching the node's text.
        f->window->GoToNode(QStringLiteral("customer"));
        QCOMPARE(f->state().nodeById(QStringLiteral("customer"))->annotation(),
                 QStringLiteral("Someone who buys.\r\nHas an account.\r\n"));
    }

    void theItemTypeDialogOpensWithEveryTypeTicked()
    {
        mainwindow::frmShow &dialog = f->window->itemTypeDialog();
        QStringList seen;
        // Queued before the trigger below, which does not return until the dialog closes; the
        // timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, this, [&] {
            QListWidget *types = dialog.typeList();
            for (int row = 0; row < types->count(); ++row) {
                seen.append(types->item(row)->text());
                QCOMPARE(types->item(row)->checkState(), Qt::Checked);
            }
            // Ends the dialog and so lets the trigger return.
            dialog.okButton()->click();
        });
        f->menuItem(QStringLiteral("mnuOptionsSelectitems"))->trigger();
        // Filled by the timer while the dialog was open; the expected texts are in alphabetical
        // order.
        QCOMPARE(seen, (QStringList{QStringLiteral("Association"), QStringLiteral("Class"), QStringLiteral("Class Diagram"),
                                    QStringLiteral("Model"), QStringLiteral("Package")}));
        // OK with every type ticked shows packages again, from the next move on.
        QVERIFY(f->window->context().itemTypes.nodeTypesToShow->contains(QStringLiteral("Package")));
        f->window->GoToNode(QStringLiteral("orders"));
        QVERIFY(f->nodeEntries().contains(QStringLiteral("Billing: Package")));
    }

    // Escape keeps the unticked row, unlike closing the dialog, which the next test covers.
    void unticingATypeHidesItFromTheNextMoveAndEscapeIsOk()
    {
        f->window->GoToNode(QStringLiteral("customer"));
        const QStringList before = f->nodeEntries();
        mainwindow::frmShow &dialog = f->window->itemTypeDialog();
        QTimer::singleShot(0, this, [&] {
            const auto matches = dialog.typeList()->findItems(QStringLiteral("Association"), Qt::MatchExactly);
            // Guards the call to first() below, which needs a non-empty list.
            QCOMPARE(matches.size(), 1);
            matches.first()->setCheckState(Qt::Unchecked);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        // Counted before the dialog opens, so that the single extra visit can be put down to its
        // closing.
        const int visits = f->history.visits.size();
        f->menuItem(QStringLiteral("mnuOptionsSelectitems"))->trigger();
        QCOMPARE(f->window->context().itemTypes.nodeTypesToHide, QSet<QString>{QStringLiteral("Association")});
        QVERIFY(!f->window->context().itemTypes.shows(QStringLiteral("Association")));
        QCOMPARE(f->nodeEntries(), before); // unchanged until the next move
        QCOMPARE(f->history.visits.size(), visits + 1); // the boxes were presented again
        // Going to the node that is already current is enough of a move to rebuild the list with
        // the new choice.
        f->window->GoToNode(QStringLiteral("customer"));
        // Every other type, packages included, is shown now.
        QCOMPARE(f->nodeEntries(), (QStringList{QStringLiteral("Customer: Class"), QStringLiteral("Order: Class"),
                                                QStringLiteral("Item: Class"), QStringLiteral("Sales: Package")}));
    }

    // Unticks row 0, the Association entry, and closes the window instead of pressing OK or
    // Escape. The change is dropped: all five types are in the set to show and the set to hide is
    // empty.
    void closingTheItemTypeDialogShowsEveryType()
    {
        mainwindow::frmShow &dialog = f->window->itemTypeDialog();
        QTimer::singleShot(0, this, [&] {
            dialog.typeList()->item(0)->setCheckState(Qt::Unchecked);
            dialog.close();
        });
        f->menuItem(QStringLiteral("mnuOptionsSelectitems"))->trigger();
        QCOMPARE(f->window->context().itemTypes.nodeTypesToShow->size(), 5);
        QVERIFY(f->window->context().itemTypes.nodeTypesToHide.isEmpty());
    }
};

QTEST_MAIN(PresentingTest)
#include "tst_presenting.moc"
