#pragma once

#include "model/diagramstate.h"
#include "model/idsource.h"

namespace analysis {

/// The load passes that follow reading, on a tree already built and registered in
/// state.nodeRegistry: rename the root as a diagram when asked, index every node and end,
/// order children, lay out collaborations, link sequence diagrams, name relationship
/// nodes, name the rest, name connections, file directions. Sets state.nodeIndex.
void RunLoadPasses(model::CNode &root, bool renameRoot, model::DiagramState &state, model::IdSource &ids);

} // namespace analysis
