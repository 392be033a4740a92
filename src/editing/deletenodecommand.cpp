/*
 * Deletes a node in stages: it first collects everything that must go, then cuts what leads there,
 * and changes the tree and the registries last. The set m_removed drives each stage: takeSubtree()
 * fills it, leadsIntoRemoved() tests targets against it, and the registries are emptied by it. The
 * collecting must be finished before links are cut, since each node added can make further links
 * dead.
 */
#include "deletenodecommand.h"

namespace editing {

DeleteNodeCommand::DeleteNodeCommand(model::DiagramState &state, model::CNode &node, const QString &text)
    : DiagramCommand(state, text), m_node(node)
{
}

void DeleteNodeCommand::takeSubtree(model::CNode &node)
{
    // Only the top of each subtree is detached from its parent later; what lies below stays
    // attached to it, so undo need not rebuild it.
    m_removedRoots.append(&node);
    QList<model::CNode *> pending{&node};
    while (!pending.isEmpty()) {
        model::CNode *each = pending.takeLast();
        if (m_removed.contains(each))
            continue;
        m_removed.insert(each);
        // Ends are items that a target id can name, so they count as removed along with their
        // node.
        for (const model::CConnectionEnd *end : each->connectionEnds())
            m_removed.insert(end);
        for (model::CNode *child : each->childNodes())
            pending.append(child);
    }
}

bool DeleteNodeCommand::leadsIntoRemoved(const QString &target) const
{
    // The target is looked up by id in nodeIndex, so an id that names nothing there does not count
    // as leading in.
    const model::CDiagramItem *item = state().nodeIndex.find(target);
    return item && m_removed.contains(item);
}

bool DeleteNodeCommand::takeRelationshipsLeadingIn()
{
    // A relationship node (one that holds ends and nothing below it) with an end on a
    // removed node would be left joining nothing.
    bool grew = false;
    for (model::CNode *node : state().nodeRegistry) {
        if (m_removed.contains(node) || !node->hasConnectionEnds() || !node->childNodes().isEmpty() || !node->parent())
            continue;
        for (const model::CConnectionEnd *end : node->connectionEnds()) {
            if (leadsIntoRemoved(end->target)) {
                takeSubtree(*node);
                grew = true;
                break;
            }
        }
    }
    return grew;
}

void DeleteNodeCommand::cutLinksLeadingIn()
{
    // Ends that lead in are dead first, so that connections to them are cut as well,
    // wherever their node stands in the registry.
    for (const model::CNode *node : state().nodeRegistry) {
        if (m_removed.contains(node))
            continue;
        for (const model::CConnectionEnd *end : node->connectionEnds()) {
            if (leadsIntoRemoved(end->target))
                m_deadEnds.insert(end);
        }
    }
    // From here leadsIntoRemoved() also answers true for a connection whose target is one of the
    // dead ends.
    m_removed.unite(m_deadEnds);
    for (model::CNode *node : state().nodeRegistry) {
        if (m_removed.contains(node))
            continue;
        // Collected first and removed afterwards, so that the node's lists do not change while
        // they are walked.
        std::vector<const model::CConnection *> connections;
        for (const model::CConnection *connection : node->connections()) {
            if (leadsIntoRemoved(connection->target))
                connections.push_back(connection);
        }
        std::vector<const model::CConnectionEnd *> ends;
        for (const model::CConnectionEnd *end : node->connectionEnds()) {
            if (m_deadEnds.contains(end))
                ends.push_back(end);
        }
        if (connections.empty() && ends.empty())
            continue;
        record().keepLinks(*node);
        for (const model::CConnection *connection : connections)
            node->RemoveConnection(*connection);
        for (const model::CConnectionEnd *end : ends)
            node->RemoveConnection(*end);
    }
}

bool DeleteNodeCommand::apply()
{
    model::CNode *parent = m_node.parent();
    if (!parent || !m_node.allowsDeletion())
        return false;
    takeSubtree(m_node);
    // Repeated because a relationship may end on another relationship: if R2 ends on R1 and R1 on
    // the deleted node, R2 may stand before R1 in the registry and is found only in the next
    // round. Each further round needs a newly taken node, so the loop ends.
    while (takeRelationshipsLeadingIn()) {
    }
    cutLinksLeadingIn();
    for (model::CNode *root : std::as_const(m_removedRoots)) {
        model::CNode *holder = root->parent();
        // A root whose holder is itself removed stays attached to it.
        if (!holder || m_removed.contains(holder))
            continue;
        record().keepChildren(*holder);
        holder->childNodes().takeIf([root](const model::CNode *child) { return child == root; });
    }
    // Comes after the cutting, because leadsIntoRemoved() finds its items through nodeIndex.
    record().takeFromRegistries(state(), m_removed);
    state().currentNode = parent;
    return true;
}

} // namespace editing
