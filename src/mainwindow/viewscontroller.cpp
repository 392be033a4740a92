#include "viewscontroller.h"

#include "frmshow.h"
#include "mainwindowcontext.h"
#include "menuitem.h"
#include "nodepresenter.h"

#include "localisation/clanguage.h"
#include "views/frmhypertext.h"

namespace mainwindow {

ViewsController::ViewsController(MainWindowContext &context, const MainWindowControls &controls,
                                 frmShow &itemTypeDialog)
    : m_context(context), m_controls(controls), m_itemTypeDialog(itemTypeDialog),
      m_textViewItem(makeMenuItem(controls.window, QStringLiteral("mnuViewTextview"), QStringLiteral("&Text view"),
                                  QKeySequence(QStringLiteral("Ctrl+T")), false)),
      m_graphicalView(makeMenuItem(controls.window, QStringLiteral("mnuViewGraphical"),
                                   QStringLiteral("&Graphical view"), {}, false)),
      m_mapView(makeMenuItem(controls.window, QStringLiteral("mnuViewMapview"), QStringLiteral("&Map view"),
                             QKeySequence(QStringLiteral("Ctrl+M")), false)),
      m_selectItems(makeMenuItem(controls.window, QStringLiteral("mnuOptionsSelectitems"),
                                 QStringLiteral("&Select items to view"), {}, false))
{
    connect(m_textViewItem, &QAction::triggered, this, &ViewsController::ShowTextView);
    connect(m_selectItems, &QAction::triggered, this, &ViewsController::SelectItems);
}

void ViewsController::updateActions()
{
    model::CNode *const current = m_context.state.currentNode;
    const bool drawn = current && current->isGraphical();
    m_textViewItem->setEnabled(m_context.diagramOpen);
    m_selectItems->setEnabled(m_context.diagramOpen);
    m_graphicalView->setEnabled(drawn);
    m_mapView->setEnabled(drawn);
}

void ViewsController::SelectItems()
{
    m_itemTypeDialog.PopulateTypes();
    m_itemTypeDialog.exec();
    if (m_context.presenter)
        m_context.presenter->ShowCurrentNode();
}

ViewsController::~ViewsController()
{
    // The view calls back into this controller; it must not outlive it.
    delete m_textView;
}

void ViewsController::ShowTextView()
{
    if (!m_textView) {
        m_textView = new views::frmHypertext(m_context.state, *this, m_controls.window);
        if (m_context.language)
            m_context.language->UpdateLanguage(m_textView);
    }
    m_textView->SetDiagram(m_context.state.rootNode);
    m_textView->SetCurrent(m_context.state.currentNode);
    if (m_textView->isVisible())
        m_textView->Rebuild(); // already open: the command opens it afresh all the same
    else
        m_textView->show();
    m_textView->raise();
    m_textView->activateWindow();
}

void ViewsController::GoToNode(const QString &id)
{
    m_context.GoToNode(id);
}

void ViewsController::GoToRoot()
{
    m_context.GoToNode(m_context.state.rootID);
}

QString ViewsController::GetText(const QString &key) const
{
    return m_context.GetText(key);
}

} // namespace mainwindow
