#pragma once

#include "model/cnode.h"

#include <array>

namespace analysis {

/// Names a node without an explicit name from its type and the names of what it joins:
/// "Start state", "Association between A and B", "Generalization of A by B", "Type A".
/// When an id the deciding rule needs is not in `index`, the name stays as it was.
void DetermineName(model::CNode &node, const model::ItemIndex &index);

/// Names an item as the two overloads above do.
void DetermineName(model::CDiagramItem &item, const model::ItemIndex &index);

/// The items whose names the naming of `item` reads (up to two; null where there is none).
std::array<const model::CDiagramItem *, 2> NameSourcesOf(const model::CDiagramItem &item,
                                                         const model::ItemIndex &index);

/// Names an end "Uses X", "Used by X" or "<endType> <direction word> X".
void DetermineName(model::CConnectionEnd &end, const model::ItemIndex &index);

/// Names a connection after its type and target; always overwrites. `parent` holds the
/// connection; the name does not depend on it.
void DetermineName(model::CConnection &connection, const model::CNode &parent,
                   const model::ItemIndex &index);

} // namespace analysis
