#pragma once

#include "mainwindowcontrols.h"

#include "analysis/neighbourlist.h"
#include "model/cnode.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QAction;

namespace mainwindow {

class MainWindowContext;
class NeighbourRadar;
class frmNodeList;

/// The Explore menu: what the diagram holds, where the current node stands, what lies around
/// it (as a list and as sound), and the chain of connections to a node marked beforehand.
class OrientationController : public QObject
{
    Q_OBJECT
public:
    OrientationController(MainWindowContext &context, const MainWindowControls &controls);
    ~OrientationController() override;

    /// The menu's items in their order.
    QList<QAction *> actions() const;
    QAction *summaryAction() const { return m_summary; }
    QAction *whereAmIAction() const { return m_whereAmI; }
    QAction *neighboursAction() const { return m_neighbours; }
    QAction *radarAction() const { return m_radar; }
    QAction *markPathEndAction() const { return m_markPathEnd; }
    QAction *pathAction() const { return m_path; }
    QAction *gridUnitsAction() const { return m_gridUnits; }
    /// All need an open diagram.
    void updateActions();
    /// Start-up and shutdown: read and write the grid-units option with the other options.
    void Load();
    void Store() const;

    /// Says what the diagram of the current node holds (the whole model at the root).
    void AnnounceSummary();
    /// Says what the whole model holds; run when a diagram has opened.
    void AnnounceOpenedDiagram();
    void AnnounceWhereAmI();
    void DescribeNeighbours();
    void PlayRadar();
    void MarkPathEnd();
    void ShowPath();

    /// The texts the commands say, for the node given.
    QString SummaryText(const model::CNode &diagram) const;
    QString WhereAmIText(const model::CNode &node) const;

    /// The list the neighbours and the path are shown in; null until first needed.
    frmNodeList *nodeListDialog() const { return m_dialog; }
    NeighbourRadar &radar() const { return *m_radarPlayer; }

private:
    /// The node's neighbours; when it has none, the error sound and a word why.
    std::vector<analysis::Neighbour> neighboursOrWall(const model::CNode &node) const;
    model::CNode *pathEnd() const;
    frmNodeList &dialog();
    void dialogClosed();

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    QAction *m_summary;
    QAction *m_whereAmI;
    QAction *m_neighbours;
    QAction *m_radar;
    QAction *m_markPathEnd;
    QAction *m_path;
    QAction *m_gridUnits;
    frmNodeList *m_dialog = nullptr;
    std::unique_ptr<NeighbourRadar> m_radarPlayer;
    QString m_pathEndID;
    quint64 m_pathEndGeneration = 0;
};

} // namespace mainwindow
