#pragma once

#include "diagramcommand.h"

namespace editing {

/// Sets a node's annotation. Typing in one go on one node is one command: a later change
/// of the same node with the same `mergeGroup` joins it (the caller starts a new group
/// whenever a join would hide a change from the saved state, for example after a save).
class AnnotateCommand : public DiagramCommand
{
public:
    AnnotateCommand(model::DiagramState &state, model::CNode &node, const QString &annotation, int mergeGroup,
                    const QString &text);

    int id() const override { return kMergeId; }
    bool mergeWith(const QUndoCommand *other) override;

protected:
    bool apply() override;
    void restoreValues(bool afterEdit) override;

private:
    static constexpr int kMergeId = 1;
    model::CNode &m_node;
    QString m_before;
    QString m_after;
    int m_mergeGroup;
};

} // namespace editing
