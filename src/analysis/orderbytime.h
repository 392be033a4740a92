#pragma once

#include "model/cnode.h"

namespace analysis {

/// Puts a node's children in time order (stable). Only the children before the first one
/// whose time cannot be read are ordered; it and those after it keep their places.
void OrderByTime(model::CNode &node);

} // namespace analysis
