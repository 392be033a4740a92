#pragma once

#include "model/diagramstate.h"
#include "model/idsource.h"

#include <functional>

namespace analysis {

/// Told how far the load passes have come, in percent; answering false stops them.
using PassProgress = std::function<bool(int percent)>;

/// The load passes that follow reading, on a tree already built and registered in
/// state.nodeRegistry: rename the root as a diagram when asked, index every node and end,
/// order children, lay out collaborations, link sequence diagrams, name relationship
/// nodes, name the rest, name connections, file directions. Sets state.nodeIndex.
/// `progress`, when given, is told every few thousand nodes how far they are; when it answers
/// false the passes stop there and false comes back, leaving a half-analysed diagram that is
/// only fit to be dropped.
bool RunLoadPasses(model::CNode &root, bool renameRoot, model::DiagramState &state, model::IdSource &ids,
                   const PassProgress &progress = {});

} // namespace analysis
