#include "analysis/spatialrelations.h"

#include "analysis/bearing.h"

#include <QStringBuilder>

#include <vector>

namespace analysis {

using model::CConnectionEnd;
using model::CDiagramItem;
using model::CNode;

namespace {

// displayName built in one allocation: this runs for every exit of a large diagram.
QString displayNameOf(const CNode &node)
{
    return node.nodeName() % QLatin1String(": ") % node.nodeType();
}

// A target that is a node, or an end held by another node (filed at its holder).
std::optional<ExitTarget> fileItem(const CDiagramItem &item, const CNode &node)
{
    if (!item.isConnectionEnd()) {
        const auto &target = static_cast<const CNode &>(item);
        return ExitTarget{target.location().x(), target.location().y(), target.id(), displayNameOf(target)};
    }
    const auto &end = static_cast<const CConnectionEnd &>(item);
    const CNode *holder = end.parent();
    if (!holder || holder == &node)
        return std::nullopt;
    return ExitTarget{holder->location().x(), holder->location().y(), end.id(), displayNameOf(*holder)};
}

} // namespace

std::optional<ExitTarget> ResolveExitTarget(const CNode &node, const model::CExit &exit,
                                            const model::ItemIndex &complete)
{
    const auto item = exit.isEndExit() ? (exit.connectionEnd() ? complete.find(exit.connectionEnd()->target) : nullptr)
                                       : (exit.connection() ? complete.find(exit.connection()->target) : nullptr);
    if (!item)
        return std::nullopt;
    if (item->isConnectionEnd()) {
        const auto &end = static_cast<const CConnectionEnd &>(*item);
        if (!end.parent())
            return std::nullopt;
        if (end.parent() == &node) {
            // The node's own end stands for the item at its far side: file that item
            // with its own position and name, as any exit leading straight to it would.
            const auto farItem = complete.find(end.target);
            if (!farItem)
                return std::nullopt;
            return fileItem(*farItem, node);
        }
    }
    return fileItem(*item, node);
}

std::optional<ExitTarget> SpatialTargetOfExit(const CNode &node, const model::CExit &exit,
                                              const model::ItemIndex &complete)
{
    auto target = ResolveExitTarget(node, exit, complete);
    if (!target)
        return target;
    const bool sender = node.nodeType() == u"Message sender";
    const bool recipient = node.nodeType() == u"Message recipient";
    if (sender || recipient) {
        const int x = node.location().x();
        if (target->x == x) {
            const QString type = exit.connectionType();
            if (type != u"Later" && type != u"Earlier")
                target->x = sender ? x + 1 : x - 1;
        } else {
            target->y = node.location().y();
        }
    }
    return target;
}

void CalculateCompassDirections(CNode &node, const model::ItemIndex &complete)
{
    const int x = node.location().x();
    const int y = node.location().y();
    for (const auto &exit : node.exits()) {
        const auto target = SpatialTargetOfExit(node, *exit, complete);
        if (!target)
            continue;
        const int bearing = Bearing(x, y, target->x, target->y);
        node.setCompassID(CompassIndexOfBearing(bearing), target->id);
    }
}

void CalculateRelationshipDirections(CNode &node, const model::ItemIndex &complete)
{
    node.setNeighbour(16, node.nodeID(), node.nodeName());
    const int x = node.location().x();
    const int y = node.location().y();
    for (const auto &exit : node.exits()) {
        const auto target = SpatialTargetOfExit(node, *exit, complete);
        if (!target)
            continue;
        const int bearing = Bearing(x, y, target->x, target->y);
        node.setNeighbour(RingPositionOfBearing(bearing), target->id, target->name);
    }
}

void CalculateDirections(CNode &node, const model::ItemIndex &complete)
{
    node.setNeighbour(16, node.nodeID(), node.nodeName());
    const int x = node.location().x();
    const int y = node.location().y();
    std::vector<std::pair<int, QString>> compass;
    compass.reserve(size_t(node.exits().count()));
    for (const auto &exit : node.exits()) {
        auto target = SpatialTargetOfExit(node, *exit, complete);
        if (!target)
            continue;
        const int bearing = Bearing(x, y, target->x, target->y);
        node.setNeighbour(RingPositionOfBearing(bearing), target->id, target->name);
        compass.emplace_back(CompassIndexOfBearing(bearing), std::move(target->id));
    }
    for (const auto &[index, id] : compass)
        node.setCompassID(index, id);
}

} // namespace analysis
