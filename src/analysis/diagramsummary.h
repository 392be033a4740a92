#pragma once

#include "model/cnode.h"

#include <QList>
#include <QString>

namespace analysis {

/// How many items of one type a diagram holds.
struct TypeCount {
    QString type;
    int count = 0;
};

/// What a diagram or model holds: its nodes by type and its connections by type, each in the
/// order the types first occur in the tree.
struct DiagramSummary {
    const model::CNode *diagram = nullptr;
    QList<TypeCount> nodes;
    QList<TypeCount> connections;
};

/// Counts every node below `diagram` (not itself) by node type, and every connection held by
/// `diagram` or below it by connection type. A link that two nodes both hold, one towards the
/// other with the same type, is one relationship and is counted once.
DiagramSummary SummariseDiagram(const model::CNode &diagram);

/// The diagram the node belongs to: the node itself or its nearest ancestor that is a diagram;
/// the root of the tree when there is none.
const model::CNode &EnclosingDiagram(const model::CNode &node);

} // namespace analysis
