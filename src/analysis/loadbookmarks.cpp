#include "analysis/loadbookmarks.h"

namespace analysis {

void LoadBookmarks(const documents::XmlNode &documentElement, model::DiagramState &state, BookmarkMenu &menu)
{
    const documents::XmlNode bookmarks = documentElement.firstChildElement("bookmarks");
    if (bookmarks.isNull())
        return;
    int position = 0;
    for (const documents::XmlNode &bookmark : bookmarks.childElements("bookmark")) {
        menu.showEntry(position, u'&' + QString::number(position + 1) + u' ' + bookmark.attribute("name"));
        state.bookmarks.insert(QString::number(position), bookmark.attribute("target"));
        ++position;
    }
}

} // namespace analysis
