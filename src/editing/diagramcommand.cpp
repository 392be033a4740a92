/*
 * Runs an edit once through apply() and from then on replays it: later redo() and undo() calls
 * only put back recorded lists, values and the current node.
 */
#include "diagramcommand.h"

namespace editing {

DiagramCommand::DiagramCommand(model::DiagramState &state, const QString &text) : QUndoCommand(text), m_state(state)
{
}

void DiagramCommand::redo()
{
    if (m_applied) {
        m_record.restoreAfter(m_state);
        restoreValues(true);
        m_state.currentNode = m_currentAfter;
        return;
    }
    m_applied = true;
    m_currentBefore = m_state.currentNode;
    if (!apply())
        setObsolete(true);
    // Must follow apply(), as it reads the lists the edit left.
    m_record.finish();
    m_currentAfter = m_state.currentNode;
}

void DiagramCommand::undo()
{
    m_record.restoreBefore(m_state);
    restoreValues(false);
    m_state.currentNode = m_currentBefore;
}

} // namespace editing
