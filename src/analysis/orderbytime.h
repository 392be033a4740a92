#pragma once

#include "model/cnode.h"

namespace analysis {

/// Puts a node's children in time order (stable). At the first child whose time cannot
/// be read the ordering stops, leaving the children as far as it got.
void OrderByTime(model::CNode &node);

} // namespace analysis
