#pragma once

#include "model/cnode.h"
#include "model/idsource.h"

namespace analysis {

/// Places a collaboration's (already ordered) message nodes on a grid, one column per
/// lifeline in order of first appearance and one row per time unit, then links them
/// along their lifelines.
void LayoutSequenceDiagramNodes(model::CNode &collaboration, model::IdSource &ids);

/// The same with the tick count for the links' ids read beforehand (collaborations laid
/// out side by side cannot share an id source that is not made for several threads).
void LayoutSequenceDiagramNodes(model::CNode &collaboration, quint32 tick);

/// Joins each pair of neighbouring children of the same lifeline with a "Later" link
/// forwards and an "Earlier" link back, unless the link is there already.
void LinkSuccessiveMessages(model::CNode &collaboration, model::IdSource &ids);

} // namespace analysis
