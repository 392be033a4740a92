#include "analysis/loaddiagram.h"

#include "analysis/loadbookmarks.h"
#include "analysis/runloadpasses.h"

namespace analysis {

std::vector<documents::BookmarkEntry> LoadDiagram(const documents::DiagramDocument &document,
                                                  model::DiagramState &state, model::IdSource &ids)
{
    state.diagramKind = document.diagramKind;
    RunLoadPasses(*document.root, document.recognitionToolRoot, state, ids);
    state.rootNode = document.root;
    state.rootID = document.root->id();
    return LoadBookmarks(document.bookmarks, state);
}

} // namespace analysis
