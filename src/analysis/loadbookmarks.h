#pragma once

#include "documents/diagramdocument.h"
#include "model/diagramstate.h"

#include <vector>

namespace analysis {

/// Fills the bookmark dictionary from a document's bookmarks and gives the Bookmarks menu's
/// entries by position: the i-th bookmark (from 1) is captioned "&i name" and stored under
/// the key "i - 1"; a placeholder keeps its position as a hidden entry.
std::vector<documents::BookmarkEntry> LoadBookmarks(const std::vector<documents::DocumentBookmark> &bookmarks,
                                                    model::DiagramState &state);

} // namespace analysis
