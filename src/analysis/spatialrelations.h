#pragma once

#include "model/cnode.h"

namespace analysis {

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
