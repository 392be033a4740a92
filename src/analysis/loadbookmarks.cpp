#include "analysis/loadbookmarks.h"

namespace analysis {

void LoadBookmarks(const documents::XmlNode &documentElement, model::DiagramState &state, IBookmarkCaptions &menu)
{
    const documents::XmlNode bookmarks = documentElement.firstChildElement("bookmarks");
    if (bookmarks.isNull())
        return;
    int position = 0;
    for (const documents::XmlNode &bookmark : bookmarks.childElements("bookmark")) {
        const QString name = bookmark.attribute("name");
        const QString target = bookmark.attribute("target");
        // The writer saves a hidden placeholder as an element with neither name nor target;
        // it keeps its position but stays hidden, as it was when saved.
        if (name.isEmpty() && target.isEmpty()) {
            ++position;
            continue;
        }
        menu.showEntry(position, u'&' + QString::number(position + 1) + u' ' + name);
        state.bookmarks.insert(QString::number(position), target);
        ++position;
    }
}

} // namespace analysis
