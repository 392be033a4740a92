/*
 * Handles the main window's keys with an event filter on the application and a table of rows, each
 * holding a key's test, action and help text. The constructor fills the table once, in the order
 * in which rows are tried. For a key press, eventFilter makes a virtual-key code, tries the
 * window's rows and then those of the list the key was sent to; an action returning false lets the
 * key go on. KeysHelp reads the same table, so help and behaviour stay together. The context's
 * tactileBufferMode flag chooses between two sets of window rows.
 */
#include "keycontroller.h"

#include "ihistory.h"
#include "keycodes.h"
#include "mainwindowcontext.h"
#include "nodepresenter.h"

#include "analysis/bearing.h"
#include "devices/itactilegrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>

namespace mainwindow {

namespace {

// Keypad digits with Num Lock on, north first, clockwise: compass directions 1 to 8.
constexpr int kCompassKeys[] = {vk::Numpad0 + 8, vk::Numpad0 + 9, vk::Numpad0 + 6, vk::Numpad0 + 3,
                                vk::Numpad0 + 2, vk::Numpad0 + 1, vk::Numpad0 + 4, vk::Numpad0 + 7};

// Ctrl+Shift with the arrows and with the keys of the keypad's corners, for keyboards without a
// keypad and for screen readers that take the keypad: same order as above.
constexpr int kShiftedCompassKeys[] = {vk::Up, vk::Prior, vk::Right, vk::Next, vk::Down, vk::End, vk::Left, vk::Home};
// The same keys as Qt codes, used for the names in the help, while the table above is used for
// matching. Both are indexed by direction - 1, so a change to one needs the same change in the
// other.
constexpr Qt::Key kShiftedCompassQtKeys[] = {Qt::Key_Up,   Qt::Key_PageUp, Qt::Key_Right, Qt::Key_PageDown,
                                             Qt::Key_Down, Qt::Key_End,    Qt::Key_Left,  Qt::Key_Home};

// Tests a single modifier and ignores the rest, so a row that asks for Ctrl also takes Ctrl+Shift
// unless an earlier row has claimed it.
bool held(Qt::KeyboardModifiers modifiers, Qt::KeyboardModifier modifier)
{
    return modifiers.testFlag(modifier);
}

// A key as Qt writes it ("Ctrl+Home"), the same in every language.
QString keyName(QKeyCombination key)
{
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

// Main-keyboard 1..9 are bookmark positions 0..8, and 0 is position 9.
int bookmarkDigit(int position)
{
    return position == 9 ? 0 : position + 1;
}

} // namespace

KeyController::KeyController(MainWindowContext &context, const MainWindowControls &controls)
    : m_context(context), m_controls(controls)
{
    // The order is the order of the tests: the first row that takes a key handles it.
    addTactileModeCommands();
    // Lambdas in these rows copy service and list pointers now, such as tactileGrid, so those must
    // be set in the context before this object is made. The history and bookmarks are looked up at
    // each key press instead.
    addWindowCommands();
    addNodeListCommands();
    addConnectionListCommands();
    // Installed on the application, because key events are delivered to the focused control and
    // not to the window; the filter sees them before that control does.
    qApp->installEventFilter(this);
}

KeyController::~KeyController()
{
    // Done before the members are destroyed, so that no key event can reach the table of rows
    // while it is being taken down.
    qApp->removeEventFilter(this);
}

// Callers fill in %1 and %2 after the lookup, so a translated text has to keep the same
// placeholders.
QString KeyController::text(const char *key) const
{
    return m_context.GetText(QLatin1String(key));
}

// Names a node for the help texts. An id for which no node is found is shown as it stands, so the
// help line still says where the key leads.
QString KeyController::nodeText(const QString &id) const
{
    const model::CNode *node = nodeArrivedAt(id, m_context.state);
    return node ? node->displayName() : id;
}

// Reads the current node from the state, so it has to be called after GoToNode; before it, the
// node being left would be announced.
void KeyController::announceArrivalOutsideNodeList() const
{
    // In the node list the screen reader reads the entry the move selected; from any other
    // box the list changes unseen, so the node arrived at is said.
    if (QApplication::focusWidget() == m_controls.lstNodes)
        return;
    if (const model::CNode *arrived = m_context.state.currentNode)
        m_context.Announce(text("Now at") + u' ' + arrived->displayName());
}

// Adds the two rows that replace the window's others while a tablet command is being typed. Their
// order matters: F12 has code 123, which lies within the 32 to 126 that the second row takes, so
// with the rows swapped Ctrl+F12 would be added to the command instead of running it.
void KeyController::addTactileModeCommands()
{
    devices::ITactileGrid *grid = m_context.services.tactileGrid;
    // The braces fill KeyCommand in its field order: place, tactile mode, key names, test, action,
    // and what the key would do now.
    m_commands.push_back({KeyPlace::Window, true, [] { return keyName(Qt::CTRL | Qt::Key_F12); },
                          [](int code, Qt::KeyboardModifiers m) { return code == vk::F12 && held(m, Qt::ControlModifier); },
                          [this, grid](int, Qt::KeyboardModifiers) {
                              // Entry mode ends before the command runs, so the window's normal
                              // keys are back whether or not it succeeds.
                              m_context.tactileBufferMode = false;
                              if (grid->BufferExecute(m_context.state.nodeIndex))
                                  return false;
                              // Reached when BufferExecute returned false: the grid's information
                              // is shown if there is some, and otherwise the error sound is
                              // played.
                              const QString information = grid->information();
                              if (information.isEmpty())
                                  m_context.PlayErrorSound();
                              else
                                  m_context.services.tactileOutput->showOutput(information);
                              return false;
                          },
                          [this] { return text("run the tactile tablet command"); }});
    // Modifiers are not looked at, so a letter is added with the same code with or without Shift.
    // Codes outside the range, such as Escape with 27, match no row in this mode and go on to the
    // focused control.
    m_commands.push_back({KeyPlace::Window, true, [this] { return text("letters, digits and Space"); },
                          [](int code, Qt::KeyboardModifiers) { return code >= 32 && code <= 126; },
                          [grid](int code, Qt::KeyboardModifiers) {
                              grid->BufferAdd(code);
                              // Consumed: a command letter must not also type into a box or jump the node list.
                              return true;
                          },
                          [this] { return text("add the key to the tactile tablet command"); }});
}

// Adds the rows that act wherever the focus is in the main window. They run before the list rows,
// and one that returns false still lets the list's row for the same key run.
void KeyController::addWindowCommands()
{
    devices::ITactileGrid *grid = m_context.services.tactileGrid;
    // The same key as the row that runs the command; the tactile flag of the row decides which of
    // the two answers, so Ctrl+F12 starts and ends the entry.
    m_commands.push_back({KeyPlace::Window, false, [] { return keyName(Qt::CTRL | Qt::Key_F12); },
                          [](int code, Qt::KeyboardModifiers m) { return code == vk::F12 && held(m, Qt::ControlModifier); },
                          [this, grid](int, Qt::KeyboardModifiers) {
                              m_context.tactileBufferMode = true;
                              // Cleared at the start, so that keys left from an earlier command do
                              // not become part of this one.
                              grid->BufferClear();
                              return false;
                          },
                          [this] { return text("start a tactile tablet command"); }});
    // These have to come before the Ctrl+Home row: Ctrl+Shift+Home means compass direction 8, but
    // it would also pass that row's test, which does not look at Shift.
    addCompassCommands();
    // Shared by keypad 5 and Escape. It returns false, so Escape still reaches the control it was
    // sent to after the focus has moved.
    const auto toNodeList = [this](int, Qt::KeyboardModifiers) {
        m_controls.lstNodes->setFocus(Qt::ShortcutFocusReason);
        return false;
    };
    // The middle of the compass has no direction, hence the error sound along with the move to the
    // node list. The false from toNodeList is dropped and true returned, so that the 5 is not
    // typed into the control.
    m_commands.push_back({KeyPlace::Window, false, [this] { return text("keypad %1").arg(5); },
                          [](int code, Qt::KeyboardModifiers) { return code == vk::Numpad0 + 5; },
                          [this, toNodeList](int code, Qt::KeyboardModifiers m) {
                              toNodeList(code, m);
                              m_context.PlayErrorSound();
                              return true;
                          },
                          [this] { return text("go to the node list"); }});
    // One pass for each direction; back is captured by value, so each row keeps its own. F7 shifts
    // by -1 and F8 by 1, and a shift the grid turns down gives the error sound.
    for (const bool back : {true, false}) {
        m_commands.push_back({KeyPlace::Window, false, [back] { return keyName(back ? Qt::Key_F7 : Qt::Key_F8); },
                              [back](int code, Qt::KeyboardModifiers) { return code == (back ? vk::F7 : vk::F8); },
                              [this, grid, back](int, Qt::KeyboardModifiers) {
                                  if (!grid->ShiftAxis(back ? -1 : 1))
                                      m_context.PlayErrorSound();
                                  return false;
                              },
                              [this, back] {
                                  return text(back ? "shift the tactile tablet's row back"
                                                   : "shift the tactile tablet's row forward");
                              }});
    }
    m_commands.push_back({KeyPlace::Window, false, [] { return keyName(Qt::CTRL | Qt::Key_Home); },
                          [](int code, Qt::KeyboardModifiers m) { return code == vk::Home && held(m, Qt::ControlModifier); },
                          [this](int, Qt::KeyboardModifiers) {
                              // The move comes first, as the announcement names whatever node is
                              // current when it is called.
                              m_context.GoToNode(m_context.state.rootID);
                              announceArrivalOutsideNodeList();
                              return false;
                          },
                          [this] { return text("go to the top node, %1").arg(nodeText(m_context.state.rootID)); }});
    m_commands.push_back({KeyPlace::Window, false, [] { return keyName(Qt::Key_Escape); },
                          [](int code, Qt::KeyboardModifiers) { return code == vk::Escape; }, toNodeList,
                          [this] { return text("go to the node list"); }});
    for (const bool back : {true, false}) {
        m_commands.push_back(
            {KeyPlace::Window, false, [back] { return keyName(Qt::ALT | (back ? Qt::Key_Left : Qt::Key_Right)); },
             [back](int code, Qt::KeyboardModifiers m) {
                 return code == (back ? vk::Left : vk::Right) && held(m, Qt::AltModifier);
             },
             [this, back](int, Qt::KeyboardModifiers) {
                 IHistory *history = m_context.services.history;
                 model::CNode *current = m_context.state.currentNode;
                 // GoBack already changes both lists, so it is called once and its result kept.
                 // GoForward leaves its entry in place until the visit is recorded.
                 const QString id = back ? history->GoBack(current) : history->GoForward(current);
                 if (id.isEmpty()) {
                     m_context.PlayErrorSound();
                 } else {
                     m_context.GoToNode(id);
                     announceArrivalOutsideNodeList();
                 }
                 // Consumed even when there is nowhere to go: the node list's Left and Right rows
                 // ignore modifiers, so Alt+Left would otherwise go on to the parent as well.
                 return true;
             },
             [this, back] {
                 // The targets are read without moving, since calling GoBack here would change the
                 // history each time the help is shown.
                 const IHistory *history = m_context.services.history;
                 const QString id = back ? history->BackTarget() : history->ForwardTarget();
                 if (id.isEmpty())
                     return text(back ? "nothing to go back to" : "nothing to go forward to");
                 return text(back ? "go back to %1" : "go forward to %1").arg(nodeText(id));
             }});
    }
    addBookmarkCommands();
}

// Adds one row for each compass direction, reached by a keypad digit or by Ctrl+Shift with an
// arrow or corner key. Direction 1 takes code 96 + 8 = 104, and direction 3 takes 96 + 6 = 102.
void KeyController::addCompassCommands()
{
    for (int direction = 1; direction <= 8; ++direction) {
        const int keypad = kCompassKeys[direction - 1];
        const int shifted = kShiftedCompassKeys[direction - 1];
        const Qt::Key shiftedQtKey = kShiftedCompassQtKeys[direction - 1];
        m_commands.push_back(
            {KeyPlace::Window, false,
             [this, keypad, shiftedQtKey] {
                 // Subtracting the keypad's base gives back the digit: 104 - 96 reads as keypad 8,
                 // followed by Ctrl+Shift+Up.
                 return text("keypad %1").arg(keypad - vk::Numpad0) + QStringLiteral(", ")
                     + keyName(Qt::CTRL | Qt::SHIFT | shiftedQtKey);
             },
             [keypad, shifted](int code, Qt::KeyboardModifiers m) {
                 // The keypad digit needs no modifier, while the other key needs both Ctrl and
                 // Shift, because alone it is an ordinary arrow or paging key.
                 return code == keypad
                     || (code == shifted && held(m, Qt::ControlModifier) && held(m, Qt::ShiftModifier));
             },
             [this, direction](int, Qt::KeyboardModifiers) {
                 const model::CNode *current = m_context.state.currentNode;
                 // An empty id stands for two cases, no current node and no neighbour on that
                 // side, and both end in the error sound.
                 const QString id = current ? current->compassID(direction) : QString();
                 if (id.isEmpty())
                     m_context.PlayErrorSound();
                 else
                     m_context.GoToNode(id, m_context.GetText(analysis::CompassDirectionName(direction)));
                 // Consumed, so that the digit is neither typed into the annotation nor taken by a
                 // list's type-ahead search as a second move.
                 return true;
             },
             [this, direction] {
                 const model::CNode *current = m_context.state.currentNode;
                 const QString id = current ? current->compassID(direction) : QString();
                 const QString name = m_context.GetText(analysis::CompassDirectionName(direction));
                 return id.isEmpty() ? text("no neighbour to the %1").arg(name)
                                     : text("go %1 to %2").arg(name, nodeText(id));
             }});
    }
}

// Adds ten rows, one for each digit key. Position 0 is on key 1 with code 48 + 1 = 49, and
// position 9 is on key 0 with code 48.
void KeyController::addBookmarkCommands()
{
    for (int position = 0; position < 10; ++position) {
        const int digit = bookmarkDigit(position);
        m_commands.push_back(
            {KeyPlace::Window, false,
             [digit] {
                 const auto key = Qt::Key(Qt::Key_0 + digit);
                 return keyName(Qt::CTRL | key) + QStringLiteral(", ") + keyName(Qt::CTRL | Qt::SHIFT | key);
             },
             [digit](int code, Qt::KeyboardModifiers m) {
                 // Shift is left out of the test on purpose of the action below, which sets the
                 // bookmark with it and goes there without it. VirtualKeyCode has already turned a
                 // shifted symbol back into its digit.
                 return code == vk::Digit0 + digit && held(m, Qt::ControlModifier);
             },
             [this, position](int, Qt::KeyboardModifiers m) {
                 if (held(m, Qt::ShiftModifier))
                     m_context.services.bookmarks->SetBookmark(position);
                 else
                     m_context.services.bookmarks->GoToBookmark(position);
                 return false;
             },
             [this, position] {
                 // Bookmarks are stored under the position counted from 0, as text, but spoken
                 // from 1: the entry "0" is bookmark 1.
                 const QString id = m_context.state.bookmarks.value(QString::number(position));
                 // The number is made a string so that both values go into one arg call; a percent
                 // sign and digit in a node's name is then not taken for a placeholder.
                 const QString go = id.isEmpty() ? text("bookmark %1 is empty").arg(position + 1)
                                                 : text("go to bookmark %1, %2").arg(QString::number(position + 1), nodeText(id));
                 return go + QStringLiteral("; ") + text("with Shift: put bookmark %1 here").arg(position + 1);
             }});
    }
}

// Adds the rows for the node list, where Right goes to a child and Left to the parent. The
// remaining rows leave the move to the list widget and add a sound at the ends or just a line of
// help.
void KeyController::addNodeListCommands()
{
    // Finds the first child whose type the filter shows, or null without a current node or such a
    // child. The action and the help share it, so the help names the child the key would go to.
    // Before the filter's types are collected it shows none.
    const auto shownChild = [this]() -> const model::CNode * {
        if (const model::CNode *current = m_context.state.currentNode) {
            for (const model::CNode *child : current->childNodes()) {
                if (m_context.itemTypes.shows(child->nodeType()))
                    return child;
            }
        }
        return nullptr;
    };
    m_commands.push_back({KeyPlace::NodeList, false, [] { return keyName(Qt::Key_Right); },
                          [](int code, Qt::KeyboardModifiers) { return code == vk::Right; },
                          [this, shownChild](int, Qt::KeyboardModifiers) {
                              if (const model::CNode *child = shownChild()) {
                                  m_context.GoToNode(child->id());
                                  return true;
                              }
                              // No child is shown at this point, so each child's type is a hidden
                              // one. Types are listed once: children of types Class, Class and
                              // Note give "Class, Note". Without children the list stays empty and
                              // just the sound is played.
                              QStringList hiddenTypes;
                              if (const model::CNode *current = m_context.state.currentNode) {
                                  for (const model::CNode *child : current->childNodes()) {
                                      if (!hiddenTypes.contains(child->nodeType()))
                                          hiddenTypes.append(child->nodeType());
                                  }
                              }
                              m_context.PlayErrorSound();
                              // A wall the user cannot see through says what is behind it and how to show it.
                              if (!hiddenTypes.isEmpty())
                                  m_context.Announce(text("Hidden here:") + u' ' + hiddenTypes.join(QStringLiteral(", "))
                                                     + QStringLiteral(". ") + text("View, Select items to view shows them."));
                              return true;
                          },
                          [this, shownChild] {
                              const model::CNode *child = shownChild();
                              return child ? text("go to the first child, %1").arg(child->displayName())
                                           : text("no child is listed");
                          }});
    m_commands.push_back({KeyPlace::NodeList, false, [] { return keyName(Qt::Key_Left); },
                          [](int code, Qt::KeyboardModifiers) { return code == vk::Left; },
                          [this](int, Qt::KeyboardModifiers) {
                              const model::CNode *current = m_context.state.currentNode;
                              if (current && current->parent())
                                  m_context.GoToNode(current->parent()->id());
                              else
                                  m_context.PlayErrorSound();
                              // Consumed with or without a parent, so that the list widget does
                              // not act on the key too.
                              return true;
                          },
                          [this] {
                              const model::CNode *current = m_context.state.currentNode;
                              return current && current->parent()
                                  ? text("go to the parent, %1").arg(current->parent()->displayName())
                                  : text("at the top: no parent");
                          }});
    // Up and Down are the list's own moves, with a wall at either end; Home, End and the page
    // keys are the list's alone and listed so that the help tells every key that moves.
    QListWidget *list = m_controls.lstNodes;
    // An empty list gives row -1 for its last entry; there is no item there, so the text is empty
    // instead of a null pointer being followed.
    const auto entryText = [list](int row) { return list->item(row) ? list->item(row)->text() : QString(); };
    for (const bool up : {true, false}) {
        m_commands.push_back({KeyPlace::NodeList, false, [up] { return keyName(up ? Qt::Key_Up : Qt::Key_Down); },
                              [up](int code, Qt::KeyboardModifiers) { return code == (up ? vk::Up : vk::Down); },
                              [this, list, up](int, Qt::KeyboardModifiers) {
                                  const int row = selectedRow(*list);
                                  // Judged before the list handles the key, so row is still the
                                  // old one: with five entries, Down on row 4 gives the sound. The
                                  // count test matters for an empty list, where count() - 1 is -1
                                  // and could equal the row of an empty selection.
                                  if (up ? row == 0 : (list->count() > 0 && row == list->count() - 1))
                                      m_context.PlayErrorSound();
                                  // Not consumed, because the list widget makes the move itself.
                                  return false;
                              },
                              [this, list, up, entryText] {
                                  const int row = selectedRow(*list);
                                  // With nothing selected, taken as row -1, Down leads to row 0,
                                  // while Up gives -2 and is reported as the first entry.
                                  const int next = up ? row - 1 : row + 1;
                                  if (next < 0 || next >= list->count())
                                      return text(up ? "first entry" : "last entry");
                                  return text(up ? "go to the previous entry, %1" : "go to the next entry, %1")
                                      .arg(entryText(next));
                              }});
    }
    for (const bool first : {true, false}) {
        m_commands.push_back({KeyPlace::NodeList, false, [first] { return keyName(first ? Qt::Key_Home : Qt::Key_End); },
                              [first](int code, Qt::KeyboardModifiers) { return code == (first ? vk::Home : vk::End); },
                              [](int, Qt::KeyboardModifiers) { return false; },
                              [this, list, first, entryText] {
                                  return text(first ? "go to the first entry, %1" : "go to the last entry, %1")
                                      .arg(entryText(first ? 0 : list->count() - 1));
                              }});
        m_commands.push_back({KeyPlace::NodeList, false,
                              [first] { return keyName(first ? Qt::Key_PageUp : Qt::Key_PageDown); },
                              [first](int code, Qt::KeyboardModifiers) { return code == (first ? vk::Prior : vk::Next); },
                              [](int, Qt::KeyboardModifiers) { return false; },
                              [this, first] {
                                  return text(first ? "go up one page of entries" : "go down one page of entries");
                              }});
    }
}

// Adds the rows for the connection list: Space follows the selected connection, and Up and Down
// add a sound to the list's own moves.
void KeyController::addConnectionListCommands()
{
    QListWidget *list = m_controls.lstConnections;
    // Also covers a missing current node, so code that runs after this test may use currentNode
    // directly.
    const auto hasExits = [this] {
        const model::CNode *current = m_context.state.currentNode;
        return current && !current->exits().isEmpty();
    };
    m_commands.push_back({KeyPlace::ConnectionList, false, [] { return keyName(Qt::Key_Space); },
                          [](int code, Qt::KeyboardModifiers) { return code == vk::Space; },
                          [this, list, hasExits](int, Qt::KeyboardModifiers) {
                              if (!hasExits()) {
                                  m_context.PlayErrorSound();
                                  return false;
                              }
                              const int row = selectedRow(*list);
                              // Exits are asked for by a number one higher than the row, so row 0
                              // is exit 1. A negative row means no selection, and a null exit ends
                              // the action without a move.
                              const auto exit = row < 0 ? nullptr : m_context.state.currentNode->exits().at(row + 1);
                              if (!exit)
                                  return false;
                              m_context.GoToNode(exit->target());
                              // The screen reader speaks the node arrived at; the keyboard goes with it, so that
                              // the next key acts on that node's entry and not on the old node's connections.
                              m_controls.lstNodes->setFocus(Qt::OtherFocusReason);
                              return true;
                          },
                          [this, list, hasExits] {
                              if (!hasExits())
                                  return text("no connections");
                              const int row = selectedRow(*list);
                              // The same lookup as in the action, so that the help names the
                              // connection Space would follow.
                              const auto exit = row < 0 ? nullptr : m_context.state.currentNode->exits().at(row + 1);
                              return exit ? text("follow the connection to %1").arg(nodeText(exit->target()))
                                          : text("no connection is selected");
                          }});
    for (const bool up : {true, false}) {
        m_commands.push_back(
            {KeyPlace::ConnectionList, false, [up] { return keyName(up ? Qt::Key_Up : Qt::Key_Down); },
             [up](int code, Qt::KeyboardModifiers) { return code == (up ? vk::Up : vk::Down); },
             [this, list, up, hasExits](int, Qt::KeyboardModifiers) {
                 const int row = selectedRow(*list);
                 // With three connections, Down on row 2 or Up on row 0 gives the sound; a node
                 // without exits gives it for both keys.
                 if (!hasExits() || (up ? row == 0 : row == list->count() - 1))
                     m_context.PlayErrorSound();
                 return false;
             },
             [this, list, up, hasExits] {
                 if (!hasExits())
                     return text("no connections");
                 const int next = selectedRow(*list) + (up ? -1 : 1);
                 // Past this test next is a row of the list, so its item can be used without a
                 // null check.
                 if (next < 0 || next >= list->count())
                     return text(up ? "first connection" : "last connection");
                 return text(up ? "go to the previous connection, %1" : "go to the next connection, %1")
                     .arg(list->item(next)->text());
             }});
    }
}

bool KeyController::isMainWindowKey(const QObject *watched) const
{
    // A key travels up the parents when a control ignores it; act only where it first arrives.
    const auto *widget = qobject_cast<const QWidget *>(watched);
    // Keys sent to dialogs and other windows are left alone, because their window is not the main
    // one.
    if (!widget || widget->window() != m_controls.window)
        return false;
    const QWidget *focus = QApplication::focusWidget();
    // Without a focused control the window itself counts as the place where the key arrives.
    return focus ? widget == focus : widget == m_controls.window;
}

bool KeyController::runFirst(KeyPlace place, int code, Qt::KeyboardModifiers modifiers)
{
    // Read once before the loop, since an action may change the mode. The flag applies to window
    // rows; the list rows are all entered with false.
    const bool tactileMode = place == KeyPlace::Window && m_context.tactileBufferMode;
    // The first row that matches decides the result, even when its action returns false; later
    // rows of the same place are not tried.
    for (const KeyCommand &command : m_commands) {
        if (command.place == place && command.tactileMode == tactileMode && command.matches(code, modifiers))
            return command.act(code, modifiers);
    }
    return false;
}

// Returning true stops the event here, and returning false passes it on to the control it was sent
// to.
bool KeyController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isMainWindowKey(watched))
        return false;
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int code = VirtualKeyCode(*keyEvent);
    // Zero means the key has no virtual-key code, so no row could be meant for it.
    if (code == 0)
        return false;
    const Qt::KeyboardModifiers modifiers = keyEvent->modifiers();

    // In the tactile tablet's entry mode its rows replace every other key.
    if (m_context.tactileBufferMode)
        return runFirst(KeyPlace::Window, code, modifiers);
    if (runFirst(KeyPlace::Window, code, modifiers))
        return true;
    // The focus may have moved while the window handled the key; the lists' own rows belong
    // to the control the key was sent to.
    if (watched == m_controls.lstNodes)
        return runFirst(KeyPlace::NodeList, code, modifiers);
    if (watched == m_controls.lstConnections)
        return runFirst(KeyPlace::ConnectionList, code, modifiers);
    return false;
}

// Lists each key with what it would do now, in table order: the window's rows first, then those of
// the list given as focus. In entry mode the lists are skipped and just the tablet rows are given.
QList<QPair<QString, QString>> KeyController::KeysHelp(const QWidget *focus) const
{
    const bool tactileMode = m_context.tactileBufferMode;
    QList<QPair<QString, QString>> help;
    for (const KeyPlace place : {KeyPlace::Window, KeyPlace::NodeList, KeyPlace::ConnectionList}) {
        if ((place == KeyPlace::NodeList && (tactileMode || focus != m_controls.lstNodes))
            || (place == KeyPlace::ConnectionList && (tactileMode || focus != m_controls.lstConnections)))
            continue;
        for (const KeyCommand &command : m_commands) {
            // The same place and mode test as in runFirst, which keeps the rows listed here in
            // step with the rows that handle keys.
            if (command.place == place && command.tactileMode == (place == KeyPlace::Window && tactileMode))
                help.append({command.keys(), command.whatNow()});
        }
    }
    return help;
}

} // namespace mainwindow
