#pragma once

#include "model/cnode.h"

#include <vector>

namespace analysis {

/// Names each of `items` with DetermineName, an item whose name is built from the names of
/// others of `items` after those, so that the names do not depend on the order of the list
/// (which follows the order of the document). Items whose names are built from each other
/// in a ring are each named from the names the others had before.
void NameInDependencyOrder(const std::vector<model::CDiagramItem *> &items, const model::ItemIndex &index);

} // namespace analysis
