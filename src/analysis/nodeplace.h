#pragma once

#include "model/cnode.h"

#include <functional>
#include <vector>

namespace analysis {

/// Where a node stands in the tree, as the user walks it.
struct NodePlace {
    /// The node first, then each parent up to the root.
    std::vector<const model::CNode *> path;
    /// 1-based position among the siblings counted, and how many there are (1 of 1 at the root).
    int position = 1;
    int siblings = 1;
    int children = 0;
    int connections = 0;
};

/// Which children a list shows; a node is always counted among its own siblings.
using ShownNode = std::function<bool(const model::CNode &)>;

/// The node's path to the root, its place among the siblings `shown` keeps, in the parent's
/// child order, and how many children `shown` keeps and exits it has.
NodePlace PlaceOfNode(const model::CNode &node, const ShownNode &shown);

} // namespace analysis
