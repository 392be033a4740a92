#include "editcontroller.h"

#include "mainwindowcontext.h"
#include "menuitem.h"

namespace mainwindow {

EditController::EditController(MainWindowContext &context, const MainWindowControls &controls)
    : m_context(context),
      m_cut(makeMenuItem(controls.window, QStringLiteral("mnuEditCut"), QStringLiteral("Cu&t"),
                         QKeySequence(QStringLiteral("Ctrl+X")), false)),
      m_copy(makeMenuItem(controls.window, QStringLiteral("mnuEditCopy"), QStringLiteral("&Copy"),
                          QKeySequence(QStringLiteral("Ctrl+C")), false)),
      m_paste(makeMenuItem(controls.window, QStringLiteral("mnuEditPaste"), QStringLiteral("&Paste"),
                           QKeySequence(QStringLiteral("Ctrl+V")), false)),
      m_rename(makeMenuItem(controls.window, QStringLiteral("mnuEditRename"), QStringLiteral("&Rename node"), {},
                            false)),
      m_insertNode(makeMenuItem(controls.window, QStringLiteral("mnuEditInsertnode"), QStringLiteral("&Insert node"),
                                {}, false, false)),
      m_addConnection(makeMenuItem(controls.window, QStringLiteral("mnuEditAddconnection"),
                                   QStringLiteral("&Add connection"), {}, false, false)),
      m_deleteNode(makeMenuItem(controls.window, QStringLiteral("mnuEditDeletenode"), QStringLiteral("&Delete node"),
                                {}, false, false)),
      m_deleteConnection(makeMenuItem(controls.window, QStringLiteral("mnuEditDeleteconnection"),
                                      QStringLiteral("&Delete connection"), {}, false, false))
{
}

void EditController::updateActions()
{
    model::CNode *const current = m_context.state.currentNode;
    m_rename->setEnabled(m_context.diagramOpen);
    m_insertNode->setEnabled(m_context.diagramOpen);
    m_addConnection->setEnabled(m_context.diagramOpen);
    m_deleteConnection->setEnabled(current && !current->exits().isEmpty());
}

} // namespace mainwindow
