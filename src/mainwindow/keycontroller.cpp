#include "keycontroller.h"

#include "ihistory.h"
#include "keycodes.h"
#include "mainwindowcontext.h"

#include "analysis/bearing.h"
#include "devices/itactilegrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

namespace mainwindow {

namespace {

// Keypad digits with Num Lock on, north first, clockwise: compass directions 1 to 8.
constexpr int kCompassKeys[] = {vk::Numpad0 + 8, vk::Numpad0 + 9, vk::Numpad0 + 6, vk::Numpad0 + 3,
                                vk::Numpad0 + 2, vk::Numpad0 + 1, vk::Numpad0 + 4, vk::Numpad0 + 7};

// Ctrl+Shift with the arrows and with the keys of the keypad's corners, for keyboards without a
// keypad and for screen readers that take the keypad: same order as above.
constexpr int kShiftedCompassKeys[] = {vk::Up, vk::Prior, vk::Right, vk::Next, vk::Down, vk::End, vk::Left, vk::Home};

int compassDirection(int code, Qt::KeyboardModifiers modifiers)
{
    const bool ctrlShift = (modifiers & Qt::ControlModifier) && (modifiers & Qt::ShiftModifier);
    for (int i = 0; i < 8; ++i) {
        if (kCompassKeys[i] == code || (ctrlShift && kShiftedCompassKeys[i] == code))
            return i + 1;
    }
    return 0;
}

// Main-keyboard 1..9 are bookmark positions 0..8, and 0 is position 9.
int bookmarkPosition(int code)
{
    if (code < vk::Digit0 || code > vk::Digit0 + 9)
        return -1;
    const int digit = code - vk::Digit0;
    return digit == 0 ? 9 : digit - 1;
}

} // namespace

KeyController::KeyController(MainWindowContext &context, const MainWindowControls &controls)
    : m_context(context), m_controls(controls)
{
    qApp->installEventFilter(this);
}

KeyController::~KeyController()
{
    qApp->removeEventFilter(this);
}

bool KeyController::isMainWindowKey(const QObject *watched) const
{
    // A key travels up the parents when a control ignores it; act only where it first arrives.
    const auto *widget = qobject_cast<const QWidget *>(watched);
    if (!widget || widget->window() != m_controls.window)
        return false;
    const QWidget *focus = QApplication::focusWidget();
    return focus ? widget == focus : widget == m_controls.window;
}

bool KeyController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isMainWindowKey(watched))
        return false;
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int code = VirtualKeyCode(*keyEvent);
    if (code == 0)
        return false;
    const Qt::KeyboardModifiers modifiers = keyEvent->modifiers();

    if (m_context.tactileBufferMode)
        return tactileBufferKey(code, modifiers);
    if (windowKey(code, modifiers))
        return true;
    // The focus may have moved while the window handled the key; the lists' own handlers belong
    // to the control the key was sent to.
    if (watched == m_controls.lstNodes)
        return nodeListKey(code);
    if (watched == m_controls.lstConnections)
        return connectionListKey(code);
    return false;
}

bool KeyController::windowKey(int code, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool alt = modifiers & Qt::AltModifier;
    model::CNode *const current = m_context.state.currentNode;

    if (code == vk::F12 && ctrl) {
        m_context.tactileBufferMode = true;
        m_context.services.tactileGrid->BufferClear();
        return false;
    }
    if (const int direction = compassDirection(code, modifiers)) {
        const QString id = current ? current->compassID(direction) : QString();
        if (id.isEmpty()) {
            m_context.PlayErrorSound();
        } else {
            m_context.GoToNode(id);
            // The move itself is spoken from the node list; which way it went is not.
            if (const model::CNode *arrived = m_context.state.currentNode)
                m_context.Announce(m_context.GetText(analysis::CompassDirectionName(direction)) + QStringLiteral(": ")
                                   + arrived->displayName());
        }
        // Consumed, so that the digit is neither typed into the annotation nor taken by a
        // list's type-ahead search as a second move.
        return true;
    }
    if (code == vk::Numpad0 + 5) {
        m_controls.lstNodes->setFocus(Qt::ShortcutFocusReason);
        m_context.PlayErrorSound();
        return true;
    }
    if (code == vk::F7 || code == vk::F8) {
        if (!m_context.services.tactileGrid->ShiftAxis(code == vk::F7 ? -1 : 1))
            m_context.PlayErrorSound();
        return false;
    }
    if (code == vk::Home && ctrl) {
        m_context.GoToNode(m_context.state.rootID);
        return false;
    }
    if (code == vk::Escape) {
        m_controls.lstNodes->setFocus(Qt::ShortcutFocusReason);
        return false;
    }
    if ((code == vk::Left || code == vk::Right) && alt) {
        IHistory *history = m_context.services.history;
        const QString id = code == vk::Left ? history->GoBack(current) : history->GoForward(current);
        if (id.isEmpty())
            m_context.PlayErrorSound();
        else
            m_context.GoToNode(id);
        return true;
    }
    const int position = bookmarkPosition(code);
    if (position >= 0 && ctrl) {
        if (shift)
            m_context.services.bookmarks->SetBookmark(position);
        else
            m_context.services.bookmarks->GoToBookmark(position);
        return false;
    }
    return false;
}

bool KeyController::tactileBufferKey(int code, Qt::KeyboardModifiers modifiers)
{
    devices::ITactileGrid *grid = m_context.services.tactileGrid;
    if (code == vk::F12 && (modifiers & Qt::ControlModifier)) {
        m_context.tactileBufferMode = false;
        if (grid->BufferExecute(m_context.state.nodeIndex))
            return false;
        const QString information = grid->information();
        if (information.isEmpty())
            m_context.PlayErrorSound();
        else
            m_context.services.tactileOutput->showOutput(information);
        return false;
    }
    if (code >= 32 && code <= 126) {
        grid->BufferAdd(code);
        // Consumed: a command letter must not also type into a box or jump the node list.
        return true;
    }
    return false;
}

bool KeyController::nodeListKey(int code)
{
    model::CNode *const current = m_context.state.currentNode;
    QListWidget *list = m_controls.lstNodes;
    switch (code) {
    case vk::Right: {
        QStringList hiddenTypes;
        if (current) {
            for (model::CNode *child : current->childNodes()) {
                if (m_context.itemTypes.shows(child->nodeType())) {
                    m_context.GoToNode(child->id());
                    return true;
                }
                if (!hiddenTypes.contains(child->nodeType()))
                    hiddenTypes.append(child->nodeType());
            }
        }
        m_context.PlayErrorSound();
        // A wall the user cannot see through says what is behind it and how to show it.
        if (!hiddenTypes.isEmpty())
            m_context.Announce(m_context.GetText(QStringLiteral("Hidden here:")) + u' ' + hiddenTypes.join(QStringLiteral(", "))
                               + QStringLiteral(". ") + m_context.GetText(QStringLiteral("View, Select items to view shows them.")));
        return true;
    }
    case vk::Left:
        if (current && current->parent())
            m_context.GoToNode(current->parent()->id());
        else
            m_context.PlayErrorSound();
        return true;
    case vk::Up:
        if (selectedRow(*list) == 0)
            m_context.PlayErrorSound();
        return false;
    case vk::Down:
        if (list->count() > 0 && selectedRow(*list) == list->count() - 1)
            m_context.PlayErrorSound();
        return false;
    default:
        return false;
    }
}

bool KeyController::connectionListKey(int code)
{
    if (code != vk::Space && code != vk::Up && code != vk::Down)
        return false;
    model::CNode *const current = m_context.state.currentNode;
    QListWidget *list = m_controls.lstConnections;
    if (!current || current->exits().isEmpty()) {
        m_context.PlayErrorSound();
        return false;
    }
    const int row = selectedRow(*list);
    if (code == vk::Space) {
        if (row < 0)
            return false;
        const auto exit = current->exits().at(row + 1);
        if (!exit)
            return false;
        m_context.GoToNode(exit->target());
        // The screen reader speaks the node arrived at; the keyboard goes with it, so that the
        // next key acts on that node's entry and not on the old node's connections.
        m_controls.lstNodes->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if ((code == vk::Up && row == 0) || (code == vk::Down && row == list->count() - 1))
        m_context.PlayErrorSound();
    return false;
}

} // namespace mainwindow
