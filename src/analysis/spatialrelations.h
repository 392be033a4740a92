#pragma once

#include "model/cnode.h"

#include <optional>

namespace analysis {

/// Where an exit leads on the diagram plane, as the directions file it: the position after
/// the message adjustment, the id filed and the node whose name is shown (the target, or the
/// node holding a target end). The pointers refer into the tree.
struct SpatialTarget {
    int x = 0;
    int y = 0;
    const QString *id = nullptr;
    const model::CNode *shown = nullptr;
};

/// The target of one of the node's exits; empty when the exit leads to nothing filed.
std::optional<SpatialTarget> SpatialTargetOf(const model::CNode &node, const model::CExit &exit,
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

} // namespace analysis
