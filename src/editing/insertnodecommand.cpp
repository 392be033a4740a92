/*
 * Creates a node, hangs it under its parent and registers it under an id chosen beforehand, which
 * NewNodeId() can supply.
 */
#include "insertnodecommand.h"

namespace editing {

InsertNodeCommand::InsertNodeCommand(model::DiagramState &state, model::CNode &parent, const QString &name,
                                     const QString &nodeType, const QString &id, const QString &text)
    : DiagramCommand(state, text), m_parent(parent), m_name(name), m_nodeType(nodeType), m_id(id)
{
}

QString InsertNodeCommand::NewNodeId(model::IdSource &ids, const QDateTime &now, const model::ItemIndex &index)
{
    // Dates and times in ISO form: the same in every locale, and without blanks.
    const QString base = QString::number(ids.tickCount()) + u'-' + now.date().toString(Qt::ISODate) + u'-'
                         + now.time().toString(Qt::ISODate);
    QString id = base;
    // If "X" is taken, "X-2" is tried, then "X-3", until the index holds no such id.
    for (int suffix = 2; index.contains(id); ++suffix)
        id = base + u'-' + QString::number(suffix);
    return id;
}

bool InsertNodeCommand::apply()
{
    // Tested before createNode(), so a refused name or id creates no node.
    if (m_name.isEmpty() || m_id.isEmpty() || state().nodeIndex.contains(m_id))
        return false;
    model::CNode *node = state().createNode();
    node->setName(m_name);
    node->setNodeType(m_nodeType);
    node->setNodeID(m_id);
    node->setParent(&m_parent);
    // The children are noted before AddChild(), so undo restores the list without the new node.
    // The node itself remains owned by the state, which lets redo bring it back.
    record().keepChildren(m_parent);
    if (!m_parent.AddChild(node))
        return false;
    record().addToRegistries(state(), *node);
    m_inserted = node;
    return true;
}

} // namespace editing
