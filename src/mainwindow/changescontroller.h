#pragma once

#include "mainwindowcontrols.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

class QAction;

namespace mainwindow {

class MainWindowContext;

/// Edit > Undo and Redo, and the record of unsaved changes: every edit of the open diagram
/// goes through here, the caption shows a modified mark while there are changes since the
/// diagram was opened or saved, and nothing is thrown away without asking.
class ChangesController : public QObject
{
    Q_OBJECT
public:
    ChangesController(MainWindowContext &context, const MainWindowControls &controls);

    QAction *undoAction() const { return m_undo; }
    QAction *redoAction() const { return m_redo; }
    void updateActions();

    /// Makes the edit and keeps it for undo; the caller presents what changed.
    void push(QUndoCommand *command);
    /// Annotation changes within one group are undone as one.
    int annotationGroup() const { return m_annotationGroup; }
    bool hasUnsavedChanges() const { return !m_stack.isClean(); }

    /// A new diagram: nothing to undo, nothing unsaved.
    void DiagramOpened();
    /// The diagram was written: what is there now is saved.
    void Saved();
    /// Asks "Save changes to NAME?" when there are unsaved changes and saves when told to
    /// (`save` is false when the save failed or was cancelled). True when the caller may
    /// drop the diagram.
    bool MayDiscardChanges(const std::function<bool()> &save);

    void Undo();
    void Redo();

signals:
    /// The diagram gained its first unsaved change, or has none left.
    void unsavedChangesChanged();
    /// An edit was made, undone or redone.
    void diagramEdited();

private:
    void presentAfter(const QString &what);

    MainWindowContext &m_context;
    QUndoStack m_stack;
    QAction *m_undo;
    QAction *m_redo;
    int m_annotationGroup = 0;
};

} // namespace mainwindow
