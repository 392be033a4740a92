/*
 * Runs the edits of the diagram through one QUndoStack and derives from it both the state of Undo
 * and Redo and the unsaved-changes flag. The stack's clean mark stands for the last opened or
 * saved state, and its signals update the actions and the context. Edits, undos and redos all end
 * in diagramEdited; undo and redo also return to the current node and announce what was done.
 */
#include "changescontroller.h"

#include "iuserprompts.h"
#include "mainwindowcontext.h"
#include "menuitem.h"

#include <QAction>

namespace mainwindow {

ChangesController::ChangesController(MainWindowContext &context, const MainWindowControls &controls)
    : m_context(context),
      m_undo(makeMenuItem(controls.window, QStringLiteral("mnuEditUndo"), QStringLiteral("&Undo"),
                          QKeySequence(QStringLiteral("Ctrl+Z")), false)),
      m_redo(makeMenuItem(controls.window, QStringLiteral("mnuEditRedo"), QStringLiteral("R&edo"),
                          QKeySequence(QStringLiteral("Ctrl+Y")), false))
{
    connect(m_undo, &QAction::triggered, this, &ChangesController::Undo);
    connect(m_redo, &QAction::triggered, this, &ChangesController::Redo);
    connect(&m_stack, &QUndoStack::indexChanged, this, &ChangesController::updateActions);
    connect(&m_stack, &QUndoStack::cleanChanged, this, [this](bool clean) {
        m_context.unsavedChanges = !clean;
        emit unsavedChangesChanged();
    });
}

void ChangesController::updateActions()
{
    m_undo->setEnabled(m_context.diagramOpen && m_stack.canUndo());
    m_redo->setEnabled(m_context.diagramOpen && m_stack.canRedo());
}

void ChangesController::push(QUndoCommand *command)
{
    // The stack takes ownership of the command and runs its redo() at once, so the caller must not
    // have made the edit already.
    m_stack.push(command);
    emit diagramEdited();
}

void ChangesController::DiagramOpened()
{
    // The commands refer to the nodes of the diagram just dropped.
    m_stack.clear();
    ++m_annotationGroup;
    m_context.unsavedChanges = false;
    // The actions also depend on diagramOpen, whose changes the stack does not signal.
    updateActions();
}

void ChangesController::Saved()
{
    m_stack.setClean();
    // Typing after the save belongs to a new group, so it can be undone without going back past
    // the saved state.
    ++m_annotationGroup;
}

bool ChangesController::MayDiscardChanges(const std::function<bool()> &save)
{
    if (!hasUnsavedChanges())
        return true;
    const model::CNode *root = m_context.state.rootNode;
    const QString name = root ? root->name() : QString();
    const SaveChangesAnswer answer = m_context.services.prompts->askSaveChanges(
        m_context.GetText(QStringLiteral("Ostra System")),
        m_context.GetText(QStringLiteral("Save changes to %1?")).arg(name),
        {m_context.GetText(QStringLiteral("Save")), m_context.GetText(QStringLiteral("Don't save")),
         m_context.GetText(QStringLiteral("Cancel"))});
    switch (answer) {
    case SaveChangesAnswer::Save:
        // A successful save() is not enough: the stack must be clean as well, which Saved() brings
        // about.
        return save() && !hasUnsavedChanges();
    case SaveChangesAnswer::DontSave:
        return true;
    case SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

void ChangesController::Undo()
{
    if (!m_stack.canUndo())
        return;
    // The text is read first, because after the undo the stack's undoText() names the command
    // before this one.
    const QString what = m_stack.undoText();
    m_stack.undo();
    presentAfter(m_context.GetText(QStringLiteral("Undo")) + u' ' + what);
}

void ChangesController::Redo()
{
    if (!m_stack.canRedo())
        return;
    const QString what = m_stack.redoText();
    m_stack.redo();
    presentAfter(m_context.GetText(QStringLiteral("Redo")) + u' ' + what);
}

void ChangesController::presentAfter(const QString &what)
{
    // Typing after an undo starts an annotation change of its own.
    ++m_annotationGroup;
    emit diagramEdited();
    if (const model::CNode *current = m_context.state.currentNode)
        m_context.GoToNode(current->id());
    m_context.Announce(what);
}

} // namespace mainwindow
