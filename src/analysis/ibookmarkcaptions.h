#pragma once

#include <QString>

namespace analysis {

/// Where the loader puts the captions of a document's stored bookmarks: the main window's
/// Bookmarks menu, or nothing on the command line. The bookmark dictionary itself is
/// DiagramState::bookmarks.
class IBookmarkCaptions
{
public:
    virtual ~IBookmarkCaptions() = default;
    /// Creates entry `index` (0-based) when it does not exist yet, sets its caption and
    /// makes it visible.
    virtual void showEntry(int index, const QString &caption) = 0;
};

} // namespace analysis
