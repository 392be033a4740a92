#pragma once

#include "model/cnode.h"

namespace analysis {

/// The reading-order rule a diagram node's children follow: "Sequence Diagram",
/// "Box and Pointer Diagram", "Use Case Diagram", "State Diagram", or empty for none.
/// `diagramKind` is the family of the open document (model::DiagramKind).
QString DiagramKindOf(const model::CNode &node, int diagramKind);

/// Puts a diagram's children into reading order; leaves fewer than two children alone.
void OrderChildren(model::CNode &node, int diagramKind);

/// Applies the rule of the node's kind; a state diagram's children are ordered in turn
/// by their own kinds. Children a rule leaves out are recorded on the node as dropped.
void OrderByKind(model::CNode &node, int diagramKind);

/// The three steps of a collaboration's order: time, grouping by lifeline, sender before
/// recipient.
void OrderSequenceChildren(model::CNode &node);

} // namespace analysis
