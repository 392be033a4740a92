#pragma once

#include <QString>

namespace analysis {

/// The main window's bookmark menu as the loader sees it. The bookmark dictionary itself
/// is DiagramState::bookmarks.
class BookmarkMenu
{
public:
    virtual ~BookmarkMenu() = default;
    /// Creates entry `index` (0-based) when it does not exist yet, sets its caption and
    /// makes it visible.
    virtual void showEntry(int index, const QString &caption) = 0;
};

} // namespace analysis
