#pragma once

#include "mainwindowcontrols.h"

#include <QObject>

namespace mainwindow {

class MainWindowContext;

/// The Edit menu's editing commands. They do nothing yet: Cut, Copy and Paste stay disabled,
/// and the commands that change the diagram are enabled for the open diagram but hidden until
/// they are built.
class EditController : public QObject
{
    Q_OBJECT
public:
    EditController(MainWindowContext &context, const MainWindowControls &controls);

    QAction *cutAction() const { return m_cut; }
    QAction *copyAction() const { return m_copy; }
    QAction *pasteAction() const { return m_paste; }
    QAction *renameAction() const { return m_rename; }
    QAction *insertNodeAction() const { return m_insertNode; }
    QAction *addConnectionAction() const { return m_addConnection; }
    QAction *deleteNodeAction() const { return m_deleteNode; }
    QAction *deleteConnectionAction() const { return m_deleteConnection; }
    /// Rename, Insert node and Add connection once a diagram is open; Delete connection for a
    /// node with connections.
    void updateActions();

private:
    MainWindowContext &m_context;
    QAction *m_cut;
    QAction *m_copy;
    QAction *m_paste;
    QAction *m_rename;
    QAction *m_insertNode;
    QAction *m_addConnection;
    QAction *m_deleteNode;
    QAction *m_deleteConnection;
};

} // namespace mainwindow
