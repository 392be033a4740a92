// The keyboard commands, typed into the real window: siblings, parent and child with the list's
// arrows, compass moves on the keypad, following a connection, the root, and the tactile mode.
#include "windowfixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>

// Types keys into a real window with shop.osd open and checks where the current node, the focus
// and the list selection end up, together with the error sounds and spoken announcements. The
// fixture's history, bookmarks and grid record what the window asks of them and give back answers
// set by the case, so what is tested is how the window routes keys and reacts to those answers.
// init makes a new fixture before each case and cleanup drops it, so error counts start afresh and
// then add up within the case.
class KeyboardTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<WindowFixture> f;

    // Asked of the window each time rather than stored, since the controls belong to a window that
    // is replaced for each case.
    QListWidget *nodes() { return f->window->controls().lstNodes; }
    QListWidget *connections() { return f->window->controls().lstConnections; }

private slots:
    void initTestCase() { useTemporarySettings(m_settings); }
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->open(QStringLiteral("shop.osd"));
        QCOMPARE(f->currentID(), QStringLiteral("shop"));
    }
    void cleanup() { f.reset(); }

    void arrowsWalkTheTreeAndSoundAtEveryWall()
    {
        f->press(Qt::Key_Left); // the root has no parent
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(f->currentID(), QStringLiteral("shop"));

        f->press(Qt::Key_Right); // first shown child; packages are left out
        QCOMPARE(f->currentID(), QStringLiteral("orders"));
        // The list holds the current node and its siblings, not its children: entering orders
        // brings in archive beside it.
        QCOMPARE(f->nodeEntries(), (QStringList{QStringLiteral("Orders: Class Diagram"), QStringLiteral("Archive: Model")}));
        QCOMPARE(f->selectedNodeEntry(), QStringLiteral("Orders: Class Diagram"));

        // A wall leaves the current node alone and adds one error sound; the running count goes
        // from 1 at the root to 4 at archive.
        f->press(Qt::Key_Up); // first entry
        QCOMPARE(f->sound.errors, 2);
        QCOMPARE(f->currentID(), QStringLiteral("orders"));

        f->press(Qt::Key_Down);
        QCOMPARE(f->currentID(), QStringLiteral("archive"));
        QCOMPARE(f->selectedNodeEntry(), QStringLiteral("Archive: Model"));
        f->press(Qt::Key_Down); // last entry
        QCOMPARE(f->sound.errors, 3);
        QCOMPARE(f->currentID(), QStringLiteral("archive"));

        f->press(Qt::Key_Right); // its only child is a package
        QCOMPARE(f->sound.errors, 4);
        QCOMPARE(f->currentID(), QStringLiteral("archive"));

        f->press(Qt::Key_Up);
        QCOMPARE(f->currentID(), QStringLiteral("orders"));
        f->press(Qt::Key_Right);
        QCOMPARE(f->currentID(), QStringLiteral("customer"));
        f->press(Qt::Key_Left);
        QCOMPARE(f->currentID(), QStringLiteral("orders"));
        // The count is still 4, so the three moves since the last wall made no sound.
        QCOMPARE(f->sound.errors, 4);
        QCOMPARE(nodes()->hasFocus(), true);
    }

    void keypadMovesByCompassDirection()
    {
        // The route is customer, east to order, south to item, and at the end north again to
        // order.
        f->window->GoToNode(QStringLiteral("customer"));
        f->press(Qt::Key_6, Qt::KeypadModifier); // east
        QCOMPARE(f->currentID(), QStringLiteral("order"));
        f->press(Qt::Key_2, Qt::KeypadModifier); // south
        QCOMPARE(f->currentID(), QStringLiteral("item"));
        // A move that fails must not be reported to the history as a visit, so the number is taken
        // before it.
        const int visits = f->history.visits.size();
        f->press(Qt::Key_2, Qt::KeypadModifier); // nothing further south
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(f->currentID(), QStringLiteral("item"));
        QCOMPARE(f->history.visits.size(), visits);
        f->press(Qt::Key_8, Qt::ControlModifier | Qt::KeypadModifier); // modifiers are not tested
        QCOMPARE(f->currentID(), QStringLiteral("order"));
    }

    // Ctrl+Shift with the arrows and the keypad's corner keys reach the compass where a screen
    // reader takes the keypad; every move says its direction with the node arrived at.
    void controlShiftKeysMoveLikeTheKeypadAndSayTheDirection()
    {
        // Each entry pairs a keypad digit with the key that must do the same under Ctrl+Shift, and
        // with the word spoken for it. The corners follow the keypad's own layout: 9 is PageUp, 3
        // PageDown, 1 End and 7 Home.
        const QList<std::tuple<Qt::Key, Qt::Key, QString>> directions = {
            {Qt::Key_8, Qt::Key_Up, QStringLiteral("north")},        {Qt::Key_9, Qt::Key_PageUp, QStringLiteral("north-east")},
            {Qt::Key_6, Qt::Key_Right, QStringLiteral("east")},      {Qt::Key_3, Qt::Key_PageDown, QStringLiteral("south-east")},
            {Qt::Key_2, Qt::Key_Down, QStringLiteral("south")},      {Qt::Key_1, Qt::Key_End, QStringLiteral("south-west")},
            {Qt::Key_4, Qt::Key_Left, QStringLiteral("west")},       {Qt::Key_7, Qt::Key_Home, QStringLiteral("north-west")},
        };
        int moves = 0;
        for (const char *start : {"customer", "order", "item"}) {
            for (const auto &[digit, key, direction] : directions) {
                // The keypad move gives the expected result, and the Ctrl+Shift move from the same
                // start is held against it. No table of neighbours is needed, so this works for
                // walls and moves alike.
                f->window->GoToNode(QLatin1String(start));
                f->press(digit, Qt::KeypadModifier);
                const QString byKeypad = f->currentID();
                f->window->GoToNode(QLatin1String(start));
                // Cleared after both the keypad move and the return to the start, so that only the
                // Ctrl+Shift move can have spoken. The error count is taken here for the same
                // reason, as the keypad may already have hit the wall.
                f->announcer.said.clear();
                const int errors = f->sound.errors;
                f->press(key, Qt::ControlModifier | Qt::ShiftModifier);
                QCOMPARE(f->currentID(), byKeypad);
                // The keypad stayed put, so this direction is a wall: the other key must add
                // exactly one error sound and say nothing.
                if (byKeypad == QLatin1String(start)) {
                    QCOMPARE(f->sound.errors, errors + 1);
                    QVERIFY(f->announcer.said.isEmpty());
                    continue;
                }
                ++moves;
                // From customer, Ctrl+Shift+Right arrives at order and says "east: Order: Class".
                QCOMPARE(f->announcer.said, QStringList{direction + QStringLiteral(": ") + f->selectedNodeEntry()});
            }
        }
        // Of the 24 combinations tried, walls skip the announcement check. Without a minimum
        // number of real moves the case could pass with no direction ever spoken.
        QVERIFY(moves >= 4);
    }

    void rightIntoOnlyHiddenChildrenSaysWhatIsHidden()
    {
        f->window->GoToNode(QStringLiteral("archive")); // its only child is a package
        f->announcer.said.clear();                     // what the open said
        f->press(Qt::Key_Right);
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(f->announcer.said, QStringList{QStringLiteral("Hidden here: Package. View, Select items to view shows them.")});
        f->window->GoToNode(QStringLiteral("item")); // no children at all: the wall says nothing
        f->press(Qt::Key_Right);
        QCOMPARE(f->sound.errors, 2);
        // Still the one message from archive: neither going to item nor the wall there has added
        // another.
        QCOMPARE(f->announcer.said.size(), 1);
    }

    void keypadAndEscapeActWhileTheAnnotationHasTheFocus()
    {
        f->window->GoToNode(QStringLiteral("customer"));
        QPlainTextEdit *annotation = f->window->controls().txtAnnotation;
        annotation->setFocus();
        QVERIFY(annotation->hasFocus());
        // Remembered so that a digit typed into the text by mistake would show up as a difference.
        const QString customerNote = f->state().nodeById(QStringLiteral("customer"))->annotation();

        f->press(Qt::Key_6, Qt::KeypadModifier);
        QCOMPARE(f->currentID(), QStringLiteral("order"));
        // The digit moved; it was not typed into either node's annotation.
        QCOMPARE(f->state().nodeById(QStringLiteral("customer"))->annotation(), customerNote);
        // order has no annotation in the diagram, so a stray 6 would be seen both in the node and
        // in the box, which now shows order's text.
        QCOMPARE(f->state().nodeById(QStringLiteral("order"))->annotation(), QString());
        QCOMPARE(annotation->toPlainText(), QString());

        f->press(Qt::Key_Escape);
        QVERIFY(nodes()->hasFocus());
    }

    void keypadFiveFocusesTheNodeListWithTheErrorSound()
    {
        // The focus is put elsewhere first; otherwise the node list having it afterwards would
        // prove nothing. Key 5 is the middle of the compass and leads nowhere.
        f->window->controls().txtNodeInfo->setFocus();
        f->press(Qt::Key_5, Qt::KeypadModifier);
        QVERIFY(nodes()->hasFocus());
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(f->currentID(), QStringLiteral("shop"));
    }

    void enteringTheConnectionsListShowsTheFirstExitAndSpaceFollowsIt()
    {
        f->window->GoToNode(QStringLiteral("customer"));
        model::CNode *const customer = f->state().currentNode;
        QCOMPARE(connections()->count(), customer->exits().count());
        // Until the list is entered no exit is selected and its information box stays empty, even
        // though the entries are there.
        QVERIFY(connections()->selectedItems().isEmpty());
        QVERIFY(f->window->controls().txtConnectionInfo->toPlainText().isEmpty());

        f->press(Qt::Key_C, Qt::AltModifier); // the label's access key
        QVERIFY(connections()->hasFocus());
        QCOMPARE(connections()->currentRow(), 0);
        QCOMPARE(connections()->item(0)->isSelected(), true);
        // Exits are numbered from 1 and list rows from 0, so row 0 shows exit 1.
        const QString firstInfo = customer->exits().at(1)->info(f->state().nodeIndex);
        QVERIFY(!firstInfo.isEmpty());
        // The information text uses CR LF line ends while the text box returns LF alone, so the
        // expected text is converted before comparing.
        QCOMPARE(f->window->controls().txtConnectionInfo->toPlainText(), QString(firstInfo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(f->currentID(), QStringLiteral("customer")); // entering does not move

        f->press(Qt::Key_Up); // first entry
        QCOMPARE(f->sound.errors, 1);
        f->press(Qt::Key_Down);
        QCOMPARE(connections()->currentRow(), 1);
        // The second exit leads to the association's end at Order: its information is the end's.
        QVERIFY(f->window->controls().txtConnectionInfo->toPlainText().contains(QStringLiteral("Multiplicity: 0..*")));
        f->press(Qt::Key_Down); // last entry
        QCOMPARE(f->sound.errors, 2);

        // Back to row 0. Space follows the selected exit, and this one leads to order.
        f->press(Qt::Key_Up);
        f->press(Qt::Key_Space);
        QCOMPARE(f->currentID(), QStringLiteral("order"));
        // The keyboard follows the move, so Down now walks Order's siblings.
        QVERIFY(f->window->controls().lstNodes->hasFocus());
        QCOMPARE(f->selectedNodeEntry(), QStringLiteral("Order: Class"));
        f->press(Qt::Key_Down);
        QCOMPARE(f->currentID(), QStringLiteral("item"));
    }

    void spaceWithoutConnectionsSoundsTheError()
    {
        f->window->GoToNode(QStringLiteral("billing"));
        // A node without exits shows one placeholder entry in an enabled list, so a screen reader
        // has something to read. The keys must not take that entry for a connection.
        QCOMPARE(f->connectionEntries(), QStringList{QStringLiteral("No connections")});
        QVERIFY(connections()->isEnabled());
        connections()->setFocus();
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Up, Qt::Key_Down})
            f->press(key);
        // One error for each of the three keys; none of them moves or fills in any information.
        QCOMPARE(f->sound.errors, 3);
        QCOMPARE(f->currentID(), QStringLiteral("billing"));
        QVERIFY(f->window->controls().txtConnectionInfo->toPlainText().isEmpty());
    }

    void controlHomeGoesToTheRoot()
    {
        f->window->GoToNode(QStringLiteral("item"));
        f->window->controls().txtAnnotation->setFocus();
        f->announcer.said.clear();
        // Pressed with Alt as well as Ctrl, and from inside the annotation box, so the command has
        // to work while a text box has the focus.
        f->press(Qt::Key_Home, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(f->currentID(), QStringLiteral("shop"));
        // The root has no siblings and stands alone in the list.
        QCOMPARE(f->nodeEntries(), QStringList{QStringLiteral("Shop: Model")});
        // The node list changed out of sight: where the move went is said.
        QCOMPARE(f->announcer.said, QStringList{QStringLiteral("Now at Shop: Model")});
    }

    void historyKeysAskTheHistoryAndAreNotPassedOn()
    {
        f->press(Qt::Key_Right);
        QCOMPARE(f->currentID(), QStringLiteral("orders"));
        f->press(Qt::Key_Left, Qt::AltModifier); // nowhere to go back to
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(f->currentID(), QStringLiteral("orders")); // the list did not take it as Left

        // The case sets the answer the history will give; the window is expected to ask for it and
        // go to that node.
        f->history.back = QStringLiteral("item");
        f->press(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(f->currentID(), QStringLiteral("item"));
        f->history.forward = QStringLiteral("order");
        f->press(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(f->currentID(), QStringLiteral("order"));
        QCOMPARE(f->sound.errors, 1);
        // Moves made through the history are reported to it as visits like any other. Only the
        // last two entries are compared, since the open and the first Right come before them.
        QCOMPARE(f->history.visits.mid(f->history.visits.size() - 2), (QStringList{QStringLiteral("item"), QStringLiteral("order")}));

        // In the node list the entry says where the move went; from another box it is said.
        f->announcer.said.clear();
        f->history.back = QStringLiteral("customer");
        f->press(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(f->announcer.said.isEmpty());
        f->window->controls().txtAnnotation->setFocus();
        f->history.back = QStringLiteral("item");
        f->press(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(f->announcer.said, QStringList{QStringLiteral("Now at Item: Class")});
    }

    void digitsWithControlSetAndGoToBookmarks()
    {
        f->press(Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier);
        f->press(Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier);
        f->press(Qt::Key_1, Qt::ControlModifier);
        f->press(Qt::Key_0, Qt::ControlModifier);
        f->press(Qt::Key_5); // no Ctrl: not a bookmark key
        // The numbers passed on count from 0, in keyboard order: key 1 is 0, key 2 is 1, and key
        // 0, at the end of the row, is 9. The plain 5 appears in neither list.
        QCOMPARE(f->bookmarks.set, (QList<int>{1, 9}));
        QCOMPARE(f->bookmarks.gone, (QList<int>{0, 9}));
    }

    void functionKeysShiftTheTactileAxis()
    {
        // The grid's return value decides the sound: true is silent, false gives the error. F8
        // asks for a shift of 1 and F7 for a shift of -1.
        f->grid.shiftResult = true;
        f->press(Qt::Key_F8);
        QCOMPARE(f->sound.errors, 0);
        f->grid.shiftResult = false;
        f->press(Qt::Key_F7);
        QCOMPARE(f->sound.errors, 1);
        QCOMPARE(f->grid.shifts, (QList<int>{1, -1}));
    }

    void tactileModeHandsTypedCharactersToTheGrid()
    {
        f->press(Qt::Key_F12, Qt::ControlModifier);
        QVERIFY(f->window->context().tactileBufferMode);
        f->press(Qt::Key_A);
        f->press(Qt::Key_1);
        f->press(Qt::Key_2, Qt::KeypadModifier); // keypad digits arrive as codes 96..105
        f->press(Qt::Key_Down);                  // not a move in this mode
        QCOMPARE(f->currentID(), QStringLiteral("shop"));
        // A and 1 arrive as their character codes, 65 and 49, keypad 2 as 96 + 2 = 98, and Down as
        // 40. All four go to the grid in the order typed, and none reaches the node list.
        QCOMPARE(f->grid.added, (QList<int>{'A', '1', 98, 40}));

        f->grid.answer = QStringLiteral("Connections between A and B");
        // The same key leaves the mode: the buffer is executed once and the grid's answer is
        // shown.
        f->press(Qt::Key_F12, Qt::ControlModifier);
        QVERIFY(!f->window->context().tactileBufferMode);
        QCOMPARE(f->grid.executed, 1);
        QCOMPARE(f->tactileOutput.shown, QStringList{f->grid.answer});
        QCOMPARE(f->sound.errors, 0);

        // A command that does nothing and leaves no answer is heard as the error sound.
        f->grid.answer.clear();
        // The first press enters the mode and the second leaves it at once, so the grid executes
        // with nothing typed.
        f->press(Qt::Key_F12, Qt::ControlModifier);
        f->press(Qt::Key_F12, Qt::ControlModifier);
        QCOMPARE(f->sound.errors, 1);
        // A lock command needs no answer.
        f->grid.executeResult = true;
        f->press(Qt::Key_F12, Qt::ControlModifier);
        f->press(Qt::Key_S);
        f->press(Qt::Key_F12, Qt::ControlModifier);
        QCOMPARE(f->sound.errors, 1);
        // The lock command ran without showing anything, so the only output is still the earlier
        // answer.
        QCOMPARE(f->tactileOutput.shown.size(), 1);
    }

    void soundsOffSilencesTheErrorSound()
    {
        // This menu item toggles: the first trigger turns sounds off, the second turns them on
        // again.
        f->menuItem(QStringLiteral("mnuOptionsSounds"))->trigger();
        f->press(Qt::Key_Left);
        QCOMPARE(f->sound.errors, 0);
        f->menuItem(QStringLiteral("mnuOptionsSounds"))->trigger();
        // The same key at the same wall now sounds, which shows that the earlier silence came from
        // the setting and not from a move that succeeded.
        f->press(Qt::Key_Left);
        QCOMPARE(f->sound.errors, 1);
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
