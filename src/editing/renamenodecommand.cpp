/*
 * Renames a node and then refreshes the connection names of the nodes it connects to. Each
 * connection name that changes is stored with both texts, because the base class's record covers
 * lists, not names.
 */
#include "renamenodecommand.h"

#include "analysis/determinename.h"

#include <QSet>

namespace editing {

RenameNodeCommand::RenameNodeCommand(model::DiagramState &state, model::CNode &node, const QString &newName,
                                     const QString &text)
    : DiagramCommand(state, text), m_node(node), m_nameAfter(newName)
{
}

bool RenameNodeCommand::apply()
{
    if (m_nameAfter.isEmpty() || m_nameAfter == m_node.nodeName())
        return false;
    m_nameBefore = m_node.nodeName();
    // The new name must be in place before DetermineName() runs below, or the connections leading
    // back would be given the old one.
    m_node.setNodeName(m_nameAfter);
    const model::ItemIndex &index = state().nodeIndex;
    QSet<const model::CConnection *> named;
    for (const model::CConnection *connection : m_node.connections()) {
        model::CDiagramItem *item = connection->targetItem(index);
        // Only nodes have connections of their own, and the cast below is valid only for them.
        if (!item || item->isConnectionEnd())
            continue;
        auto &target = static_cast<model::CNode &>(*item);
        for (model::CConnection *back : target.connections()) {
            // Two connections to the same node would otherwise have its list named twice.
            if (named.contains(back))
                continue;
            named.insert(back);
            const QString before = back->name;
            analysis::DetermineName(*back, target, index);
            // Unchanged names are left out, so undo and redo write only to connections the rename
            // altered.
            if (back->name != before)
                m_connectionNames.push_back(NameChange{back, before, back->name});
        }
    }
    return true;
}

void RenameNodeCommand::restoreValues(bool afterEdit)
{
    m_node.setNodeName(afterEdit ? m_nameAfter : m_nameBefore);
    for (const NameChange &change : m_connectionNames)
        change.connection->name = afterEdit ? change.after : change.before;
}

} // namespace editing
