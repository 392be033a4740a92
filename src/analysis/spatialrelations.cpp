#include "analysis/spatialrelations.h"

#include "analysis/bearing.h"
#include "model/textliterals.h"

#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <optional>

namespace analysis {

using namespace model::literals;

using model::CConnectionEnd;
using model::CDiagramItem;
using model::CNode;

namespace {

// Where an exit leads, by reference into the tree: strings are copied only when filed.
using Resolved = SpatialTarget;

// displayName built in one allocation: this runs for every exit of a large diagram.
QString displayNameOf(const CNode &node)
{
    return node.nodeName() % QLatin1String(": ") % node.nodeType();
}

// A target that is a node, or an end held by another node (filed at its holder).
std::optional<Resolved> fileItem(const CDiagramItem &item, const CNode &node)
{
    if (!item.isConnectionEnd()) {
        const auto &target = static_cast<const CNode &>(item);
        return Resolved{target.location().x(), target.location().y(), &target.id(), &target};
    }
    const auto &end = static_cast<const CConnectionEnd &>(item);
    const CNode *holder = end.parent();
    if (!holder || holder == &node)
        return std::nullopt;
    return Resolved{holder->location().x(), holder->location().y(), &end.id(), holder};
}

std::optional<Resolved> resolve(const CNode &node, const model::CExit &exit, const model::ItemIndex &complete)
{
    const CDiagramItem *item = exit.targetItem(complete);
    if (!item)
        return std::nullopt;
    if (item->isConnectionEnd()) {
        const auto &end = static_cast<const CConnectionEnd &>(*item);
        if (!end.parent())
            return std::nullopt;
        if (end.parent() == &node) {
            // The node's own end stands for the item at its far side: file that item
            // with its own position and name, as any exit leading straight to it would.
            const CDiagramItem *farItem = end.targetItem(complete);
            if (!farItem)
                return std::nullopt;
            return fileItem(*farItem, node);
        }
    }
    return fileItem(*item, node);
}

// The message adjustment: points of a message are levelled onto the lifeline grid.
std::optional<Resolved> spatialTarget(const CNode &node, const model::CExit &exit, const model::ItemIndex &complete)
{
    auto target = resolve(node, exit, complete);
    if (!target)
        return target;
    const bool sender = node.nodeType() == u"Message sender"_sv;
    const bool recipient = node.nodeType() == u"Message recipient"_sv;
    if (sender || recipient) {
        const int x = node.location().x();
        if (target->x == x) {
            const QString &type = exit.connectionType();
            if (type != u"Later"_sv && type != u"Earlier"_sv)
                target->x = sender ? x + 1 : x - 1;
        } else {
            target->y = node.location().y();
        }
    }
    return target;
}

} // namespace

std::optional<SpatialTarget> SpatialTargetOf(const CNode &node, const model::CExit &exit,
                                             const model::ItemIndex &complete)
{
    return spatialTarget(node, exit, complete);
}

void CalculateCompassDirections(CNode &node, const model::ItemIndex &complete)
{
    const int x = node.location().x();
    const int y = node.location().y();
    for (const model::CExit *exit : node.exits()) {
        const auto target = spatialTarget(node, *exit, complete);
        if (!target)
            continue;
        node.setCompassID(CompassIndexOfBearing(Bearing(x, y, target->x, target->y)), *target->id);
    }
}

void CalculateRelationshipDirections(CNode &node, const model::ItemIndex &complete)
{
    node.setNeighbour(16, node.nodeID(), node.nodeName());
    const int x = node.location().x();
    const int y = node.location().y();
    for (const model::CExit *exit : node.exits()) {
        const auto target = spatialTarget(node, *exit, complete);
        if (!target)
            continue;
        const int bearing = Bearing(x, y, target->x, target->y);
        node.setNeighbour(RingPositionOfBearing(bearing), *target->id, displayNameOf(*target->shown));
    }
}

void CalculateDirections(CNode &node, const model::ItemIndex &complete)
{
    // The two tables are separate, so filing both from one walk over the exits gives what
    // the two calculations give one after the other. A position taken by several exits
    // keeps the last, so names are built only for the winners.
    std::array<std::optional<Resolved>, 16> ring;
    const int x = node.location().x();
    const int y = node.location().y();
    // At most the node itself, one ring position and one compass point per exit.
    const int exits = node.exits().count();
    node.reserveDirections(1 + std::min(exits, 16) + std::min(exits, CNode::kCompassCount));
    node.setNeighbour(16, node.nodeID(), node.nodeName());
    for (const model::CExit *exit : node.exits()) {
        const auto target = spatialTarget(node, *exit, complete);
        if (!target)
            continue;
        const int bearing = Bearing(x, y, target->x, target->y);
        ring[size_t(RingPositionOfBearing(bearing))] = target;
        node.setCompassID(CompassIndexOfBearing(bearing), *target->id);
    }
    for (size_t position = 0; position < ring.size(); ++position) {
        if (ring[position])
            node.setNeighbour(int(position), *ring[position]->id, displayNameOf(*ring[position]->shown));
    }
}

} // namespace analysis
