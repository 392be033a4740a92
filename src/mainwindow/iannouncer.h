#pragma once

#include <QString>

namespace mainwindow {

/// Says what a screen reader learns from no focus or selection event: the result of a command
/// ("Bookmark 1: Order, Class"), the direction of a compass move, why the node list changed.
class IAnnouncer
{
public:
    virtual ~IAnnouncer() = default;
    /// Speaks the text, replacing an announcement still being spoken.
    virtual void announce(const QString &text) = 0;
};

} // namespace mainwindow
