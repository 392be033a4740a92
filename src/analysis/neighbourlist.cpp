/*
 * Measures a node's links on the diagram grid, once to list its neighbours by direction and once
 * to find a typical link length. Both get their end points from SpatialTargetOf and skip an exit
 * for which it gives none.
 */
#include "analysis/neighbourlist.h"

#include "analysis/bearing.h"
#include "analysis/spatialrelations.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace analysis {

using model::CNode;

namespace {

double distanceBetween(int x1, int y1, int x2, int y2)
{
    // Both operands of each subtraction are doubles, so coordinates far apart cannot overflow an
    // int.
    return std::hypot(double(x2) - x1, double(y2) - y1);
}

} // namespace

std::vector<Neighbour> NeighboursOf(const CNode &node, const model::ItemIndex &complete)
{
    std::vector<Neighbour> neighbours;
    if (!node.location().placed())
        return neighbours;
    const int x = node.location().x();
    const int y = node.location().y();
    QSet<QString> listed;
    listed.reserve(node.exits().count());
    for (const model::CExit *exit : node.exits()) {
        const auto target = SpatialTargetOf(node, *exit, complete);
        // When several exits lead to one id, the first of them supplies the entry.
        if (!target || listed.contains(*target->id))
            continue;
        listed.insert(*target->id);
        const int bearing = Bearing(x, y, target->x, target->y);
        neighbours.push_back(
            {*target->id, target->shown, CompassIndexOfBearing(bearing), bearing, distanceBetween(x, y, target->x, target->y)});
    }
    // The sort has to be stable: neighbours equal in direction and distance keep their exit order.
    std::stable_sort(neighbours.begin(), neighbours.end(), [](const Neighbour &a, const Neighbour &b) {
        return a.direction != b.direction ? a.direction < b.direction : a.distance < b.distance;
    });
    return neighbours;
}

double LinkLengthScale(const CNode &node, const model::ItemIndex &complete)
{
    std::vector<double> lengths;
    // Unlike the neighbour list, this counts every exit that has a target, so two links to one
    // item weigh twice in the median.
    const auto measure = [&](const CNode &from) {
        if (!from.location().placed())
            return;
        for (const model::CExit *exit : from.exits()) {
            if (const auto target = SpatialTargetOf(from, *exit, complete))
                lengths.push_back(distanceBetween(from.location().x(), from.location().y(), target->x, target->y));
        }
    };
    // The node's own links and those of its first siblings: a sample that bounds the cost in
    // a diagram of many thousand nodes.
    constexpr int kSampledSiblings = 1000;
    measure(node);
    if (const CNode *parent = node.parent()) {
        int sampled = 0;
        for (const CNode *sibling : parent->childNodes()) {
            if (sibling == &node)
                continue;
            // A sibling uses up one of the thousand places even if it is unplaced and adds no
            // length.
            if (++sampled > kSampledSiblings)
                break;
            measure(*sibling);
        }
    }
    // Without this return, `middle` would be the end iterator and could not be read.
    if (lengths.empty())
        return 0;
    // For an even count this is the upper of the two middle values: 1, 2, 5 and 9 give index 2, so
    // 5. Only that element needs to be in its sorted place.
    const auto middle = lengths.begin() + std::ptrdiff_t(lengths.size() / 2);
    std::nth_element(lengths.begin(), middle, lengths.end());
    return *middle;
}

} // namespace analysis
