/*
 * Turns a document's bookmarks into menu entries and, in the same pass, into targets in the state,
 * so an entry's index in the menu always matches its key.
 */
#include "analysis/loadbookmarks.h"

namespace analysis {

std::vector<documents::BookmarkEntry> LoadBookmarks(const std::vector<documents::DocumentBookmark> &bookmarks,
                                                    model::DiagramState &state)
{
    std::vector<documents::BookmarkEntry> menu;
    menu.reserve(bookmarks.size());
    for (const documents::DocumentBookmark &bookmark : bookmarks) {
        const int position = int(menu.size());
        if (bookmark.isPlaceholder()) {
            // An empty entry still takes up a slot: with a placeholder second, the third bookmark
            // is captioned "&3" and stored under "2".
            menu.push_back(documents::BookmarkEntry{});
            continue;
        }
        menu.push_back(documents::BookmarkEntry{true, u'&' + QString::number(position + 1) + u' ' + bookmark.name});
        state.bookmarks.insert(QString::number(position), bookmark.target);
    }
    return menu;
}

} // namespace analysis
