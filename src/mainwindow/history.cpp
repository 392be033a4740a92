/*
 * Moves node ids between two stacks, the top of the back one standing for the node shown: GoBack
 * moves the ids itself, while GoForward leaves that to the RecordVisit that has to follow the
 * move.
 */
#include "history.h"

#include "model/diagramstate.h"

namespace mainwindow {

void History::RecordVisit(const model::CNode *node)
{
    if (!node)
        return;
    QStringList &back = m_state.backStack;
    QStringList &forward = m_state.forwardStack;
    if (!back.isEmpty() && back.constLast() == node->id())
        return;
    back.append(node->id());
    if (forward.isEmpty())
        return;
    if (forward.constLast() == node->id())
        forward.removeLast();
    else
        forward.clear();
}

QString History::GoBack(const model::CNode *node)
{
    QStringList &back = m_state.backStack;
    const QString result = BackTarget();
    if (result.isEmpty())
        return {};
    // With A, B, C on the back list, C moves to the forward list and B is returned; B is now on
    // top, so recording the visit to it changes nothing.
    const QString left = back.takeLast();
    // The node being left is where Forward leads; without one, the entry just taken off.
    m_state.forwardStack.append(node ? node->id() : left);
    return result;
}

QString History::GoForward(const model::CNode *)
{
    return ForwardTarget();
}

QString History::BackTarget() const
{
    const QStringList &back = m_state.backStack;
    return back.size() < 2 ? QString() : back.at(back.size() - 2);
}

QString History::ForwardTarget() const
{
    const QStringList &forward = m_state.forwardStack;
    return forward.isEmpty() ? QString() : forward.constLast();
}

} // namespace mainwindow
