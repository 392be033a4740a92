#pragma once

#include "model/cnode.h"
#include "model/idsource.h"

namespace analysis {

/// Places a collaboration's (already ordered) message nodes on a grid, one column per
/// lifeline in order of first appearance and one row per time unit, then links them
/// along their lifelines.
void LayoutSequenceDiagramNodes(model::CNode &collaboration, model::IdSource &ids);

} // namespace analysis
