/*
 * Swaps a node's annotation between two stored texts, and folds a run of such edits into one undo
 * step.
 */
#include "annotatecommand.h"

namespace editing {

AnnotateCommand::AnnotateCommand(model::DiagramState &state, model::CNode &node, const QString &annotation,
                                 int mergeGroup, const QString &text)
    : DiagramCommand(state, text), m_node(node), m_after(annotation), m_mergeGroup(mergeGroup)
{
}

bool AnnotateCommand::apply()
{
    m_before = m_node.annotation();
    if (m_before == m_after)
        return false;
    m_node.setAnnotation(m_after);
    return true;
}

void AnnotateCommand::restoreValues(bool afterEdit)
{
    m_node.setAnnotation(afterEdit ? m_after : m_before);
}

bool AnnotateCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const AnnotateCommand *>(other);
    // All annotation commands share one id(), so node and group must be compared here too.
    if (!next || &next->m_node != &m_node || next->m_mergeGroup != m_mergeGroup)
        return false;
    // m_before stays as the first edit found it: "a" to "ab" to "abc" undoes straight to "a".
    m_after = next->m_after;
    // Typing back to the text it had: the joined command changes nothing.
    setObsolete(m_after == m_before);
    return true;
}

} // namespace editing
