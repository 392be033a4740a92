#pragma once

#include "model/cnode.h"

namespace analysis {

/// The index of every node and connection end of the tree under `root`, in the order of
/// CNode::allNodes (a node, each child's subtree in turn, then the node's own ends; the
/// first of a repeated id wins). Pieces of the walk, down to a few levels below the root,
/// are walked and their keys hashed side by side, so a diagram of many nodes is indexed
/// in a fraction of the time one walk takes.
model::ItemIndex BuildItemIndex(const model::CNode &root);

/// What building an index found out about the tree.
struct IndexedTree {
    /// Nodes of the tree, the root included.
    size_t nodes = 0;
    /// No id was left out for repeating another (ids compared as the index compares them).
    bool everyIdOnce = false;
};
model::ItemIndex BuildItemIndex(const model::CNode &root, IndexedTree &found);

} // namespace analysis
