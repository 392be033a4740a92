#pragma once

#include "analysis/ibookmarkcaptions.h"
#include "documents/xmlnode.h"
#include "model/diagramstate.h"

namespace analysis {

/// Fills the bookmark menu and dictionary from the document's first "bookmarks" element:
/// the i-th bookmark (from 1) is captioned "&i name" and stored under the key "i - 1".
void LoadBookmarks(const documents::XmlNode &documentElement, model::DiagramState &state, IBookmarkCaptions &menu);

} // namespace analysis
