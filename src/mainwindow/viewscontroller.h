#pragma once

#include "mainwindowcontrols.h"

#include "views/frmhypertext.h"
#include "views/ihypertexthost.h"

#include <QObject>
#include <QPointer>

namespace mainwindow {

class MainWindowContext;
class frmShow;

/// The View menu's alternative views, opened over the main window and leading back into it.
class ViewsController : public QObject, private views::IHypertextHost
{
    Q_OBJECT
public:
    ViewsController(MainWindowContext &context, const MainWindowControls &controls, frmShow &itemTypeDialog);
    ~ViewsController() override;

    QAction *textViewAction() const { return m_textViewItem; }
    QAction *graphicalViewAction() const { return m_graphicalView; }
    QAction *mapViewAction() const { return m_mapView; }
    QAction *selectItemsAction() const { return m_selectItems; }
    /// The text view and the item types once a diagram is open; the drawn views for a node
    /// that has a drawing.
    void updateActions();

    /// Text view: the whole diagram as contents, opened at the current node.
    void ShowTextView();
    /// "Select items to view": the item-type dialog, then the current node shown again.
    void SelectItems();
    /// The text view once it has been opened, else null.
    views::frmHypertext *textView() const { return m_textView; }

private:
    void GoToNode(const QString &id) override;
    void GoToRoot() override;
    QString GetText(const QString &key) const override;

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    frmShow &m_itemTypeDialog;
    QPointer<views::frmHypertext> m_textView;
    QAction *m_textViewItem;
    QAction *m_graphicalView;
    QAction *m_mapView;
    QAction *m_selectItems;
};

} // namespace mainwindow
