#pragma once

#include "model/cnode.h"

#include <optional>
#include <span>

namespace analysis {

/// Where an exit leads for the spatial passes: the position to take the bearing to, the
/// id to file and the name to show in the joystick ring.
struct ExitTarget {
    int x = 0;
    int y = 0;
    QString id;
    QString name;
};

/// Resolves an exit's target through `complete`; nothing when it cannot be found.
/// An end held by `node` itself is followed one step further, to the item it names, and
/// filed like any other target there.
std::optional<ExitTarget> ResolveExitTarget(const model::CNode &node, const model::CExit &exit,
                                            const model::ItemIndex &complete);

/// Resolves the target and, for the points of a message, levels it onto the lifeline grid.
std::optional<ExitTarget> SpatialTargetOfExit(const model::CNode &node, const model::CExit &exit,
                                              const model::ItemIndex &complete);

/// Files the id of every exit's target under its compass sector (1 north .. 8 north-west);
/// the later exit wins a sector.
void CalculateCompassDirections(model::CNode &node, const model::ItemIndex &complete);

/// Files the node itself at ring position 16 and every exit's target at one of the
/// sixteen ring positions; the later exit wins a position.
void CalculateRelationshipDirections(model::CNode &node, const model::ItemIndex &complete);

/// Both calculations at once, relationship directions first, resolving each exit once.
/// The load passes use it; the result equals calling the two in that order.
void CalculateDirections(model::CNode &node, const model::ItemIndex &complete);

/// The same, given what `complete` holds for each of the node's connection targets
/// (`connectionTargets[i]` for connection i + 1, null when missing; may be shorter), so
/// that a target looked up once for the connection's name is not looked up again.
void CalculateDirections(model::CNode &node, const model::ItemIndex &complete,
                         std::span<const model::CDiagramItem *const> connectionTargets);

} // namespace analysis
