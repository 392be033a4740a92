#pragma once

#include "diagramcommand.h"

#include <QSet>

namespace editing {

/// Removes a node with everything below it and goes to its parent. Nothing of it stays
/// reachable: the removed nodes and their ends leave the registries; the relationship nodes
/// whose ends lead into what was removed go with it; every other node loses its connections
/// and ends that lead there. The model root cannot be deleted.
class DeleteNodeCommand : public DiagramCommand
{
public:
    DeleteNodeCommand(model::DiagramState &state, model::CNode &node, const QString &text);

protected:
    bool apply() override;

private:
    void takeSubtree(model::CNode &node);
    bool takeRelationshipsLeadingIn();
    bool leadsIntoRemoved(const QString &target) const;
    void cutLinksLeadingIn();

    model::CNode &m_node;
    QSet<const model::CDiagramItem *> m_removed;
    QSet<const model::CDiagramItem *> m_deadEnds;
    QList<model::CNode *> m_removedRoots;
};

} // namespace editing
