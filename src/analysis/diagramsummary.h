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

/// Counts every node below `diagram` (not itself) by node type, and every relationship held by
/// `diagram` or below it by kind (see RelationshipKind). A relationship that two nodes both hold,
/// one link towards the other of the same kind, is counted once.
DiagramSummary SummariseDiagram(const model::CNode &diagram);

/// The kind of relationship a connection of this type stands for: the type's first word, so that
/// "Association as items [*] with order [1]" is an Association; a back link that a model's
/// conversion writes is named after the link it answers ("Specialization" back along a
/// Generalization, "Shown on Orders as" back along a view's Definition).
QString RelationshipKind(const QString &connectionType);

/// The diagram the node belongs to: the node itself or its nearest ancestor that is a diagram;
/// the root of the tree when there is none.
const model::CNode &EnclosingDiagram(const model::CNode &node);

} // namespace analysis
