#pragma once

#include "model/cnode.h"

#include <QString>

namespace documents {

/// A line-per-item text of a node tree for developers and tests: everything a save keeps,
/// and nothing that changes from one reading to the next (connection ids).
QString DumpNodeTree(const model::CNode &node);

} // namespace documents
