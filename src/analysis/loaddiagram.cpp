/*
 * Runs the load passes over a document's tree, then records the root and the bookmarks in the
 * diagram state.
 */
#include "analysis/loaddiagram.h"

#include "analysis/loadbookmarks.h"
#include "analysis/runloadpasses.h"

namespace analysis {

std::vector<documents::BookmarkEntry> LoadDiagram(const documents::DiagramDocument &document,
                                                  model::DiagramState &state, model::IdSource &ids)
{
    // With no progress callback nothing can answer false and stop the passes, so the result is
    // expected to hold a value.
    return *LoadDiagram(document, state, ids, {});
}

std::optional<std::vector<documents::BookmarkEntry>> LoadDiagram(const documents::DiagramDocument &document,
                                                                 model::DiagramState &state, model::IdSource &ids,
                                                                 const PassProgress &progress)
{
    state.diagramKind = document.diagramKind;
    if (!RunLoadPasses(*document.root, document.recognitionToolRoot, state, ids, progress))
        return std::nullopt;
    // Reached only when the passes ran to the end; a stopped load has already changed diagramKind
    // but sets neither field here.
    state.rootNode = document.root;
    state.rootID = document.root->id();
    return LoadBookmarks(document.bookmarks, state);
}

} // namespace analysis
