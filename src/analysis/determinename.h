#pragma once

#include "model/cnode.h"

#include <optional>

namespace analysis {

/// Names a node without an explicit name from its type and the names of what it joins:
/// "Start state", "Association between A and B", "Generalization of A by B", "Type A".
/// When an id the deciding rule needs is not in `index`, the name stays as it was.
void DetermineName(model::CNode &node, const model::ItemIndex &index);

/// The items whose names name a node: the targets of its first two ends, or of its first
/// two connections, or of its only connection, as its rule needs; null where an entry or
/// its target is missing. Looked up apart from the naming so that many nodes' lookups can
/// run side by side while the names are still given in order.
struct NameSources {
    const model::CDiagramItem *first = nullptr;
    const model::CDiagramItem *second = nullptr;
};
NameSources ResolveNameSources(const model::CNode &node, const model::ItemIndex &index);

/// DetermineName with the sources already looked up.
void DetermineName(model::CNode &node, const NameSources &sources);

/// The name that DetermineName gives the node, or nothing where it leaves the name.
std::optional<QString> NodeNameFrom(const model::CNode &node, const NameSources &sources);

/// Names an end "Uses X", "Used by X" or "<endType> <direction word> X".
void DetermineName(model::CConnectionEnd &end, const model::ItemIndex &index);

/// The same naming for the end's target already looked up; null (not found) leaves the name.
void DetermineName(model::CConnectionEnd &end, const model::CDiagramItem *target);

/// The name that DetermineName gives the end, or nothing where it leaves the name.
std::optional<QString> EndNameFrom(const model::CConnectionEnd &end, const model::CDiagramItem *target);

/// Names a connection after its type and target; always overwrites. `parent` holds the
/// connection; the name does not depend on it.
void DetermineName(model::CConnection &connection, const model::CNode &parent,
                   const model::ItemIndex &index);

/// The same naming for a target already looked up; null (not found) leaves the name.
void DetermineName(model::CConnection &connection, const model::CDiagramItem *target);

} // namespace analysis
