#include "viewscontroller.h"

#include "mainwindowcontext.h"

#include "localisation/clanguage.h"
#include "views/frmhypertext.h"

namespace mainwindow {

ViewsController::ViewsController(MainWindowContext &context, const MainWindowControls &controls, QObject *parent)
    : QObject(parent), m_context(context), m_controls(controls)
{
    connect(m_controls.action(QStringLiteral("mnuViewTextview")), &QAction::triggered, this,
            &ViewsController::ShowTextView);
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
