#pragma once

#include "mainwindowcontrols.h"

#include <QObject>

#include <vector>

namespace model {
class CNode;
}

namespace mainwindow {

class ChangesController;
class MainWindowContext;
class frmAddConnection;
class frmDeleteConnection;
class frmInsertNode;

/// The Edit menu's editing commands, always on the current node: rename it, insert a child
/// below it, add a connection from it, delete connections from it, delete it, and keep its
/// annotation. Every change goes through the changes controller, so it can be undone.
/// Cut, Copy and Paste stay disabled.
class EditController : public QObject
{
    Q_OBJECT
public:
    EditController(MainWindowContext &context, const MainWindowControls &controls, ChangesController &changes);
    ~EditController() override;

    QAction *cutAction() const { return m_cut; }
    QAction *copyAction() const { return m_copy; }
    QAction *pasteAction() const { return m_paste; }
    QAction *renameAction() const { return m_rename; }
    QAction *insertNodeAction() const { return m_insertNode; }
    QAction *addConnectionAction() const { return m_addConnection; }
    QAction *deleteNodeAction() const { return m_deleteNode; }
    QAction *deleteConnectionAction() const { return m_deleteConnection; }
    /// Rename once a diagram is open; the others by the rules for the current node's type.
    void updateActions();

    void RenameNode();
    void InsertNode();
    void AddConnection();
    void DeleteConnection();
    void DeleteNode();
    /// The annotation box changed: the current node's annotation becomes its text.
    void AnnotationEdited(const QString &text);

    /// The dialogs, made when first used (null before).
    frmInsertNode *insertNodeDialog() const { return m_insertDialog; }
    frmAddConnection *addConnectionDialog() const { return m_addDialog; }
    frmDeleteConnection *deleteConnectionDialog() const { return m_deleteDialog; }

private:
    /// The current node, when there is one to edit.
    model::CNode *editedNode() const;
    void listCandidates(const QString &connectionType);
    /// What the undo and redo announcements say of an edit: "delete node Customer".
    static QString commandText(const QString &what, const QString &subject);
    template <typename Dialog>
    Dialog *dialog(Dialog *&made);

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    ChangesController &m_changes;
    QAction *m_cut;
    QAction *m_copy;
    QAction *m_paste;
    QAction *m_rename;
    QAction *m_insertNode;
    QAction *m_addConnection;
    QAction *m_deleteNode;
    QAction *m_deleteConnection;
    frmInsertNode *m_insertDialog = nullptr;
    frmAddConnection *m_addDialog = nullptr;
    frmDeleteConnection *m_deleteDialog = nullptr;
    /// The nodes listed in the Add connection dialog, by row.
    std::vector<model::CNode *> m_candidates;
};

} // namespace mainwindow
