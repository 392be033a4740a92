#pragma once

#include "model/cnode.h"

#include <QString>

#include <vector>

namespace analysis {

/// A connected item that lies in a compass direction from a node.
struct Neighbour {
    /// The id the keypad would go to for it.
    QString id;
    /// The node named for it: the target, or the node holding a target end.
    const model::CNode *shown = nullptr;
    /// Compass direction 1 north .. 8 north-west, as the keypad files it.
    int direction = 0;
    /// Compass bearing in whole degrees, as Bearing gives it.
    int bearing = 0;
    /// Straight-line distance in the diagram's grid units.
    double distance = 0;
};

/// Every item the node's exits lead to, each once, filed by the same bearings as the keypad's
/// directions: north first and clockwise, nearest first within a direction, then in exit order.
/// Empty for a node that was never placed, which has no directions.
std::vector<Neighbour> NeighboursOf(const model::CNode &node, const model::ItemIndex &complete);

/// The layout's scale around the node: the median length of the links of the node and of
/// the first thousand of its placed siblings (the nodes of its diagram), 0 when none of them
/// has a placed link. A neighbour within it is near.
double LinkLengthScale(const model::CNode &node, const model::ItemIndex &complete);

} // namespace analysis
