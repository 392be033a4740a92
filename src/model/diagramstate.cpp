/*
 * Manages the lifetime of a diagram's nodes: adopting them, handing them from one state to another
 * and dropping them.
 */
#include "diagramstate.h"

namespace model {

CNode *DiagramState::adoptNode(std::unique_ptr<CNode> node)
{
    if (!node)
        return nullptr;
    m_nodes.push_back(std::move(node));
    return m_nodes.back().get();
}

void DiagramState::takeNodesOf(DiagramState &read)
{
    nodeRegistry = std::move(read.nodeRegistry);
    nodeIndex = std::move(read.nodeIndex);
    m_nodes = std::move(read.m_nodes);
    // A moved-from container is only guaranteed to be valid, so clearing makes `read` certainly
    // empty.
    read.nodeRegistry.clear();
    read.nodeIndex.clear();
    read.m_nodes.clear();
}

void DiagramState::reset()
{
    nodeRegistry.clear();
    nodeIndex.clear();
    rootNode = nullptr;
    rootID.clear();
    currentNode = nullptr;
    diagramKind = UmlDiagram;
    bookmarks.clear();
    backStack.clear();
    forwardStack.clear();
    m_nodes.clear();
    ++m_generation;
}

void DiagramState::replaceWith(DiagramState &&next)
{
    // Resetting first would destroy the very nodes about to be moved.
    if (&next == this)
        return;
    reset();
    // The move overwrites m_generation with `next`'s own count, so the one reset() just advanced
    // is put back; otherwise an earlier number could return.
    const quint64 generation = m_generation;
    *this = std::move(next);
    m_generation = generation;
}

CNode *DiagramState::nodeById(const QString &id) const
{
    CDiagramItem *item = nodeIndex.find(id);
    if (!item || item->isConnectionEnd())
        return nullptr;
    return static_cast<CNode *>(item);
}

} // namespace model
