#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace mainwindow {

/// Which node types the node list shows besides the current node; set by the item-type dialog.
struct ItemTypeFilter {
    /// Absent until the types are first collected.
    std::optional<QSet<QString>> nodeTypesToShow;
    /// The types unticked when the dialog was last closed with OK.
    QSet<QString> nodeTypesToHide;

    bool shows(const QString &nodeType) const { return nodeTypesToShow && nodeTypesToShow->contains(nodeType); }
};

} // namespace mainwindow
