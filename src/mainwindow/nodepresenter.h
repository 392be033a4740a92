#pragma once

#include "mainwindowcontrols.h"

#include <QObject>
#include <QSet>
#include <QStringList>

namespace model {
class CExit;
class CNode;
class DiagramState;
} // namespace model

namespace mainwindow {

class MainWindowContext;

/// An exit as the connections list names it: one that leads to an association's end by the
/// far end's name, any other by its own.
QString shownExitName(const model::CExit &exit, const model::DiagramState &state);

/// The node a move to `id` makes current: a node itself; for a connection end held by the
/// current node, the node across the relationship; for any other end, the node holding it.
/// Null when the move leaves the current node as it is.
model::CNode *nodeArrivedAt(const QString &id, const model::DiagramState &state);

/// Makes a node current and shows it: the node among its siblings, its exits, its attribute
/// descriptions, the selected exit's information and its annotation.
class NodePresenter : public QObject
{
    Q_OBJECT
public:
    NodePresenter(MainWindowContext &context, const MainWindowControls &controls);

    /// Goes to a node, or through a connection end to the node it leads to; an unknown id
    /// presents the current node again. `way`, when given (the direction of a compass move),
    /// is said before the node: by the screen reader with the entry the focus moves to, while
    /// the node list has the focus, and announced otherwise.
    void GoToNode(const QString &id, const QString &way = {});
    /// Presents the current node again without rebuilding the node list.
    void ShowCurrentNode();
    /// A new diagram: finds the names that more than one of its nodes shows.
    void DiagramOpened();
    /// The note hint was switched: the listed entries say "has a note" again, or no longer.
    void NoteHintChanged();

    /// Ids of the listed nodes, in list order.
    const QStringList &nodeListIDs() const { return m_nodeListIDs; }
    bool updatingNodeList() const { return m_updatingNodeList; }

signals:
    /// A node was presented, or presented again.
    void currentNodeChanged();
    /// The user changed the annotation box; the text has CR LF line ends, as the model keeps them.
    void annotationChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int fillNodeList();
    void describeEntries(int currentRow);
    void fillConnections();
    void nodeListSelectionChanged();
    void connectionSelectionChanged();
    void annotationEdited();

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    QStringList m_nodeListIDs;
    QSet<QString> m_sharedNames;
    /// Said before the current entry's name until the next move or until the list is left.
    QString m_way;
    /// The list was made anew for the current node: the user arrived from another list.
    bool m_arrived = false;
    bool m_updatingNodeList = false;
    bool m_fillingAnnotation = false;
};

} // namespace mainwindow
