#pragma once

#include "mainwindowcontrols.h"

#include "views/frmdisplay.h"
#include "views/frmhypertext.h"
#include "views/frmmap.h"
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
    QAction *exportTactileAction() const { return m_exportTactile; }
    /// The text view, the item types and the tactile export once a diagram is open; the drawn
    /// views for a node that has a drawing.
    void updateActions();

    /// Text view: the whole diagram as contents, opened at the current node.
    void ShowTextView();
    /// "Select items to view": the item-type dialog, then the current node shown again.
    void SelectItems();
    /// The text view once it has been opened, else null.
    views::frmHypertext *textView() const { return m_textView; }

    /// Graphical view: the current diagram node's neighbours drawn by the stylesheet and
    /// shown in the display window, the node the user came from highlighted.
    void ShowGraphicalView();
    /// The display window once it has been opened, else null.
    views::frmDisplay *displayWindow() const { return m_display; }

    /// Map view: the current diagram node's neighbours on the map, shown modally.
    void ShowMapView();
    /// The map window once it has been opened, else null.
    views::frmMap *mapWindow() const { return m_map; }

    /// File, Export tactile graphic: the current diagram (or the current node's subtree)
    /// drawn for swell paper with braille labels, saved as PDF or SVG where the user says.
    void ExportTactileGraphic();

private:
    void GoToNode(const QString &id) override;
    void GoToRoot() override;
    void Announce(const QString &text) override;
    QString GetText(const QString &key) const override;
    /// The node the graphical view highlights: the selected connection's, else the diagram's
    /// child the user came from.
    QString highlightedNode() const;

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    frmShow &m_itemTypeDialog;
    QPointer<views::frmHypertext> m_textView;
    QAction *m_textViewItem;
    QAction *m_graphicalView;
    QAction *m_mapView;
    QAction *m_selectItems;
    QAction *m_exportTactile;
    QPointer<views::frmDisplay> m_display;
    QPointer<views::frmMap> m_map;
};

} // namespace mainwindow
