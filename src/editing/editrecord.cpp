/*
 * Keeps snapshots of the lists an edit touches and swaps them in and out for undo and redo. A
 * command notes a list before changing it, finish() then reads the same lists again, and the two
 * restore methods write back one side or the other. Registry changes are kept apart, as the nodes
 * added and the items taken out.
 */
#include "editrecord.h"

namespace editing {

EditRecord::NodeLists &EditRecord::entryFor(model::CNode &node)
{
    for (NodeLists &entry : m_nodes) {
        if (entry.node == &node)
            return entry;
    }
    // The reference holds only until the next entry is added, since the vector may move its
    // entries.
    return m_nodes.emplace_back(NodeLists{&node, {}, {}, {}, {}});
}

void EditRecord::keepLinks(model::CNode &node)
{
    NodeLists &entry = entryFor(node);
    // The first snapshot wins: a command may touch a node several times, and a later copy would
    // already contain part of the edit.
    if (!entry.linksBefore)
        entry.linksBefore = node.links();
}

void EditRecord::keepChildren(model::CNode &node)
{
    NodeLists &entry = entryFor(node);
    if (!entry.childrenBefore)
        entry.childrenBefore = node.childNodes();
}

bool EditRecord::addToRegistries(model::DiagramState &state, model::CNode &node)
{
    // Both registries are checked before either is changed, so a refusal leaves nothing half
    // added.
    if (state.nodeRegistry.contains(node.id()) || state.nodeIndex.contains(node.id()))
        return false;
    state.nodeRegistry.add(&node, node.id());
    state.nodeIndex.add(&node, node.id());
    m_added.push_back(&node);
    return true;
}

void EditRecord::takeFromRegistries(model::DiagramState &state, const QSet<const model::CDiagramItem *> &items)
{
    m_takenItems = items;
    takeAgain(state);
}

void EditRecord::takeAgain(model::DiagramState &state)
{
    // What takeIf() returns is kept for putBack() on undo.
    m_registryTaken = state.nodeRegistry.takeIf([this](const model::CNode *node) { return m_takenItems.contains(node); });
    m_indexTaken =
        state.nodeIndex.takeIf([this](const model::CDiagramItem *item) { return m_takenItems.contains(item); });
}

void EditRecord::finish()
{
    for (NodeLists &entry : m_nodes) {
        // A list without a before snapshot was not noted as changed, so it gets no after snapshot
        // and both restores pass over it.
        if (entry.linksBefore)
            entry.linksAfter = entry.node->links();
        if (entry.childrenBefore)
            entry.childrenAfter = entry.node->childNodes();
    }
}

void EditRecord::restoreBefore(model::DiagramState &state)
{
    for (NodeLists &entry : m_nodes) {
        if (entry.linksBefore)
            entry.node->restoreLinks(*entry.linksBefore);
        if (entry.childrenBefore)
            entry.node->setChildNodes(*entry.childrenBefore);
    }
    // Nodes the edit added leave the registries before the taken items are put back, the reverse
    // of the order in restoreAfter().
    if (!m_added.empty()) {
        const QSet<const model::CDiagramItem *> added(m_added.cbegin(), m_added.cend());
        state.nodeRegistry.takeIf([&added](const model::CNode *node) { return added.contains(node); });
        state.nodeIndex.takeIf([&added](const model::CDiagramItem *item) { return added.contains(item); });
    }
    state.nodeIndex.putBack(m_indexTaken);
    state.nodeRegistry.putBack(m_registryTaken);
}

void EditRecord::restoreAfter(model::DiagramState &state)
{
    for (NodeLists &entry : m_nodes) {
        if (entry.linksAfter)
            entry.node->restoreLinks(*entry.linksAfter);
        if (entry.childrenAfter)
            entry.node->setChildNodes(*entry.childrenAfter);
    }
    for (model::CNode *node : m_added) {
        state.nodeRegistry.add(node, node->id());
        state.nodeIndex.add(node, node->id());
    }
    // Taken out afresh, so that the next undo puts back what this redo removed.
    if (!m_takenItems.isEmpty())
        takeAgain(state);
}

} // namespace editing
