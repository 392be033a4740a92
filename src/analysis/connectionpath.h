#pragma once

#include "model/cnode.h"

#include <QString>

#include <vector>

namespace analysis {

/// One node of a chain of connections, with the type of the connection that led to it.
struct PathStep {
    const model::CNode *node = nullptr;
    /// Empty for the first node.
    QString connectionType;
};

/// The node an exit leads to when it is followed: the target node; for a target end, the node
/// that end names (the far side of the relationship), else the node holding it. Null when the
/// exit leads to no node.
const model::CNode *NodeReachedBy(const model::CExit &exit, const model::ItemIndex &complete);

/// The shortest chain of exits from `from` to `to`, found breadth first in time linear in the
/// size of the diagram: `from` first, `to` last. Just `from` when the two are one node; empty
/// when no chain of exits leads there.
std::vector<PathStep> ShortestPath(const model::CNode &from, const model::CNode &to,
                                   const model::ItemIndex &complete);

} // namespace analysis
