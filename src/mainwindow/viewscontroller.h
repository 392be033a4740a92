#pragma once

#include "mainwindowcontrols.h"

#include "views/frmhypertext.h"
#include "views/ihypertexthost.h"

#include <QObject>
#include <QPointer>

namespace mainwindow {

class MainWindowContext;

/// The View menu's alternative views, opened over the main window and leading back into it.
class ViewsController : public QObject, private views::IHypertextHost
{
    Q_OBJECT
public:
    ViewsController(MainWindowContext &context, const MainWindowControls &controls, QObject *parent = nullptr);
    ~ViewsController() override;

    /// Text view: the whole diagram as contents, opened at the current node.
    void ShowTextView();
    /// The text view once it has been opened, else null.
    views::frmHypertext *textView() const { return m_textView; }

private:
    void GoToNode(const QString &id) override;
    void GoToRoot() override;
    QString GetText(const QString &key) const override;

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    QPointer<views::frmHypertext> m_textView;
};

} // namespace mainwindow
