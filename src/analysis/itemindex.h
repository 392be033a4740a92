#pragma once

#include "model/cnode.h"

namespace analysis {

/// The index of every node and connection end of the tree under `root`, in the order of
/// CNode::allNodes (a node, each child's subtree in turn, then the node's own ends; the
/// first of a repeated id wins). Pieces of the walk, down to a few levels below the root,
/// are walked and their keys hashed side by side, so a diagram of many nodes is indexed
/// in a fraction of the time one walk takes.
model::ItemIndex BuildItemIndex(const model::CNode &root);

} // namespace analysis
