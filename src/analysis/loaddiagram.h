#pragma once

#include "analysis/ibookmarkcaptions.h"
#include "documents/xmldocument.h"
#include "model/diagramstate.h"
#include "model/idsource.h"

namespace analysis {

/// Builds the node tree of a diagram document and runs the load passes in their fixed
/// order: read, rename a recognition-tool root, index, order children, lay out
/// collaborations, link sequence diagrams, name relationship nodes, name the rest, name
/// connections, file directions, load bookmarks. Returns the root (an empty node when the
/// document has no "node" element). state.diagramKind must be set beforehand; on return
/// state.nodeIndex holds every node and connection end, including children the ordering
/// left out of their parent's list. The root, like every node, is owned by `state`.
model::CNode *LoadDiagram(const documents::XmlDocument &document, model::DiagramState &state,
                          IBookmarkCaptions &menu, model::IdSource &ids);

/// Whether the root of a document of this family is a recognition tool's root to be
/// renamed as a diagram: not UML, and "languageVersion" absent, not a number or below 1000.
bool IsRecognitionToolRoot(const documents::XmlNode &documentElement, int diagramKind);

} // namespace analysis
