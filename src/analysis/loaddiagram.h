#pragma once

#include "analysis/runloadpasses.h"
#include "documents/diagramdocument.h"
#include "model/diagramstate.h"
#include "model/idsource.h"

#include <optional>
#include <vector>

namespace analysis {

/// Makes a diagram of a document just read into `state`: runs the load passes in their
/// fixed order (rename a recognition-tool root, index, order children, lay out
/// collaborations, link sequence diagrams, name relationship nodes, name the rest, name
/// connections, file directions), then loads the bookmarks. Sets state.diagramKind,
/// rootNode and rootID; on return state.nodeIndex holds every node and connection end,
/// including children the ordering left out of their parent's list. Returns the Bookmarks
/// menu's entries by position.
std::vector<documents::BookmarkEntry> LoadDiagram(const documents::DiagramDocument &document,
                                                  model::DiagramState &state, model::IdSource &ids);
/// The same, telling `progress` how far the passes have come; when it answers false they stop
/// and nothing comes back, `state` holding a half-made diagram that is only fit to be dropped.
std::optional<std::vector<documents::BookmarkEntry>> LoadDiagram(const documents::DiagramDocument &document,
                                                                 model::DiagramState &state, model::IdSource &ids,
                                                                 const PassProgress &progress);

} // namespace analysis
