#pragma once

#include "model/cnode.h"

#include <QString>

namespace mainwindow {

/// The back and forward lists of visited nodes.
class IHistory
{
public:
    virtual ~IHistory() = default;
    virtual void RecordVisit(const model::CNode *node) = 0;
    /// The id to go back to, or empty when there is nowhere to go.
    virtual QString GoBack(const model::CNode *node) = 0;
    virtual QString GoForward(const model::CNode *node) = 0;
    /// Where GoBack and GoForward would lead now, without going: empty when nowhere.
    virtual QString BackTarget() const = 0;
    virtual QString ForwardTarget() const = 0;
};

/// The numbered bookmarks reached with Ctrl+digit and set with Ctrl+Shift+digit.
class IBookmarkCommands
{
public:
    virtual ~IBookmarkCommands() = default;
    /// Positions count from 0 (Ctrl+1 is position 0, Ctrl+0 position 9).
    virtual void SetBookmark(int position) = 0;
    virtual void GoToBookmark(int position) = 0;
};

} // namespace mainwindow
