#pragma once

#include "frmnodelist.h"

#include "analysis/neighbourlist.h"
#include "model/cnode.h"

#include <QString>

#include <functional>
#include <vector>

namespace mainwindow {

/// The translation of a message key.
using TextLookup = std::function<QString(const QString &)>;

/// A node as the orientation aids name it: "Order, Class".
QString OrientationNodeText(const model::CNode &node);

/// The neighbour list's entries as the dialog shows them, each with the id Enter goes to:
/// "Order, Class, east, near" (near within the layout's scale around `node`), or with
/// `gridUnits` "Order, Class, east, 200 grid units".
frmNodeList::Entries NeighbourEntries(const model::CNode &node, const std::vector<analysis::Neighbour> &neighbours,
                                      const model::ItemIndex &index, bool gridUnits, const TextLookup &text);

} // namespace mainwindow
