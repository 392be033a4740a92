#pragma once

#include "editrecord.h"

#include "model/diagramstate.h"

#include <QUndoCommand>

namespace editing {

/// An edit of the open diagram that undo takes back exactly: the lists, the values and the
/// current node as they were before it. The first redo makes the edit; later ones put back
/// what it left. An edit that changed nothing makes itself obsolete, so the undo stack
/// drops it.
class DiagramCommand : public QUndoCommand
{
public:
    void undo() override;
    void redo() override;

protected:
    DiagramCommand(model::DiagramState &state, const QString &text);

    /// Makes the edit, noting in record() every list before it changes; false when nothing
    /// was changed.
    virtual bool apply() = 0;
    /// Puts back what the lists do not hold (names, an annotation) as it was before the
    /// edit, or as the edit left it.
    virtual void restoreValues(bool /*afterEdit*/) {}

    model::DiagramState &state() const { return m_state; }
    EditRecord &record() { return m_record; }

private:
    model::DiagramState &m_state;
    EditRecord m_record;
    model::CNode *m_currentBefore = nullptr;
    model::CNode *m_currentAfter = nullptr;
    bool m_applied = false;
};

} // namespace editing
