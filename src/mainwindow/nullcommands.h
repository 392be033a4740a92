#pragma once

#include "ihistory.h"

namespace mainwindow {

// Stand-ins until the history and the bookmark commands are built: there is never anywhere to
// go back or forward to, and Ctrl+digit does nothing.

class NullHistory final : public IHistory
{
public:
    void RecordVisit(const model::NodePointer &) override {}
    QString GoBack(const model::NodePointer &) override { return {}; }
    QString GoForward(const model::NodePointer &) override { return {}; }
};

class NullBookmarkCommands final : public IBookmarkCommands
{
public:
    void SetBookmark(int) override {}
    void GoToBookmark(int) override {}
};

} // namespace mainwindow
