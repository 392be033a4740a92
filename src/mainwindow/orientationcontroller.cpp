/*
 * Answers the user's questions about the current node in words, lists and sound. A command takes
 * the node from the shared context when it is triggered, lets the analysis functions work out the
 * facts, and hands the result to the announcer, the node list dialog or the radar player.
 * Neighbours and path share one dialog, and its closing is what moves to a chosen node.
 * MarkPathEnd has to come before ShowPath within the same diagram; the two are linked by the
 * stored id and generation.
 */
#include "orientationcontroller.h"

#include "frmnodelist.h"
#include "mainwindowcontext.h"
#include "menuitem.h"
#include "neighbourentries.h"
#include "neighbourradar.h"
#include "settingscontroller.h"

#include "analysis/bearing.h"
#include "analysis/connectionpath.h"
#include "analysis/diagramsummary.h"
#include "analysis/neighbourlist.h"
#include "analysis/nodeplace.h"
#include "documents/diagramvalues.h"

#include <QAction>

namespace mainwindow {

namespace {

// Shared by Load and Store: if the two used different keys, the option would be forgotten at the
// next start.
const QString kGridUnitsChecked = QStringLiteral("mnuExploreGridunits.Checked");

// Puts the number before the type and keeps the order given: a count of 3 with the type "Class"
// becomes "3 Class". The type is not translated, and an empty list stays empty.
QStringList countTexts(const QList<analysis::TypeCount> &counts)
{
    QStringList texts;
    for (const analysis::TypeCount &entry : counts)
        texts << QString::number(entry.count) + u' ' + entry.type;
    return texts;
}

} // namespace

OrientationController::OrientationController(MainWindowContext &context, const MainWindowControls &controls)
    : m_context(context), m_controls(controls),
      m_summary(makeMenuItem(controls.window, QStringLiteral("mnuExploreSummary"), QStringLiteral("&Summary"),
                             QKeySequence(QStringLiteral("Ctrl+Shift+S")), false)),
      m_whereAmI(makeMenuItem(controls.window, QStringLiteral("mnuExploreWhereami"), QStringLiteral("&Where am I"),
                              QKeySequence(QStringLiteral("Ctrl+Shift+W")), false)),
      m_neighbours(makeMenuItem(controls.window, QStringLiteral("mnuExploreNeighbours"),
                                QStringLiteral("Describe &neighbours"), QKeySequence(QStringLiteral("Ctrl+Shift+N")),
                                false)),
      m_radar(makeMenuItem(controls.window, QStringLiteral("mnuExploreRadar"), QStringLiteral("&Radar"),
                           QKeySequence(QStringLiteral("Ctrl+Shift+R")), false)),
      m_markPathEnd(makeMenuItem(controls.window, QStringLiteral("mnuExploreMarkpathend"),
                                 QStringLiteral("&Mark as path end"), QKeySequence(QStringLiteral("Ctrl+Shift+M")),
                                 false)),
      m_path(makeMenuItem(controls.window, QStringLiteral("mnuExplorePath"), QStringLiteral("&Path to marked node"),
                          QKeySequence(QStringLiteral("Ctrl+Shift+P")), false)),
      m_gridUnits(makeMenuItem(controls.window, QStringLiteral("mnuExploreGridunits"),
                               QStringLiteral("Distances in &grid units"), {}, false))
{
    // Has no handler of its own: DescribeNeighbours reads the check mark when it builds its list,
    // so a change shows the next time the command runs.
    m_gridUnits->setCheckable(true);
    // The spatial sound service must exist by now, as it is dereferenced here. The sounds option
    // is looked up whenever the player asks, so a later switch takes effect; a missing option
    // counts as off.
    m_radarPlayer = std::make_unique<NeighbourRadar>(
        *m_context.services.spatialSound, [this](const QString &text) { m_context.Announce(text); },
        [this] { return m_context.soundsOption && m_context.soundsOption->isChecked(); });
    connect(m_summary, &QAction::triggered, this, &OrientationController::AnnounceSummary);
    connect(m_whereAmI, &QAction::triggered, this, &OrientationController::AnnounceWhereAmI);
    connect(m_neighbours, &QAction::triggered, this, &OrientationController::DescribeNeighbours);
    connect(m_radar, &QAction::triggered, this, &OrientationController::PlayRadar);
    connect(m_markPathEnd, &QAction::triggered, this, &OrientationController::MarkPathEnd);
    connect(m_path, &QAction::triggered, this, &OrientationController::ShowPath);
}

// Defined here, where NeighbourRadar is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
OrientationController::~OrientationController() = default;

QList<QAction *> OrientationController::actions() const
{
    return {m_summary, m_whereAmI, m_neighbours, m_radar, m_markPathEnd, m_path, m_gridUnits};
}

void OrientationController::updateActions()
{
    // An open diagram alone is not enough, since the commands start from the current node.
    const bool open = m_context.diagramOpen && m_context.state.currentNode;
    for (QAction *action : actions())
        action->setEnabled(open);
}

void OrientationController::Load()
{
    QSettings settings = SettingsController::userSettings();
    settings.beginGroup(QStringLiteral("Options"));
    // When the stored text yields no truth value, the option starts unchecked.
    m_gridUnits->setChecked(documents::ParseTruthValue(settings.value(kGridUnitsChecked).toString()).value_or(false));
}

void OrientationController::Store() const
{
    QSettings settings = SettingsController::userSettings();
    settings.beginGroup(QStringLiteral("Options"));
    settings.setValue(kGridUnitsChecked, SettingsController::truthText(m_gridUnits->isChecked()));
}

// Two node types and one connection type read, after the diagram's own text, as ": 3 Class, 2
// Package; connections: 4 Association."
QString OrientationController::SummaryText(const model::CNode &diagram) const
{
    const analysis::DiagramSummary summary = analysis::SummariseDiagram(diagram);
    const QStringList nodes = countTexts(summary.nodes);
    const QStringList connections = countTexts(summary.connections);
    QString text = OrientationNodeText(diagram) + QStringLiteral(": ");
    // Said only when both lists are empty; a diagram with connections alone still gets them
    // listed.
    if (nodes.isEmpty() && connections.isEmpty())
        return text + m_context.GetText(QStringLiteral("empty")) + u'.';
    text += nodes.join(QStringLiteral(", "));
    if (!connections.isEmpty()) {
        // The semicolon separates two parts, so it is left out when there are no nodes before it.
        if (!nodes.isEmpty())
            text += QStringLiteral("; ");
        text += m_context.GetText(QStringLiteral("connections:")) + u' ' + connections.join(QStringLiteral(", "));
    }
    return text + u'.';
}

QString OrientationController::WhereAmIText(const model::CNode &node) const
{
    const analysis::NodePlace place = analysis::PlaceOfNode(
        node, [this](const model::CNode &child) { return m_context.itemTypes.shows(child.nodeType()); });
    // The node itself is recognised by its address and stands without "in". If the path holds the
    // node A, then B and C, the text is "A, in B, in C".
    QStringList path;
    for (const model::CNode *at : place.path)
        path << (at == &node ? QString() : m_context.GetText(QStringLiteral("in")) + u' ') + OrientationNodeText(*at);
    // Position 2 among 5 siblings reads "2 of 5". The numbered placeholders let a translation put
    // the numbers in another order.
    return path.join(QStringLiteral(", ")) + QStringLiteral(". ")
        + m_context.GetText(QStringLiteral("%1 of %2")).arg(place.position).arg(place.siblings) + QStringLiteral(". ")
        + m_context.GetText(QStringLiteral("Children: %1, connections: %2")).arg(place.children).arg(place.connections)
        + u'.';
}

void OrientationController::AnnounceSummary()
{
    if (const model::CNode *current = m_context.state.currentNode)
        m_context.Announce(SummaryText(analysis::EnclosingDiagram(*current)));
}

void OrientationController::AnnounceOpenedDiagram()
{
    if (const model::CNode *root = m_context.state.rootNode)
        m_context.Announce(SummaryText(*root));
}

void OrientationController::AnnounceWhereAmI()
{
    if (const model::CNode *current = m_context.state.currentNode)
        m_context.Announce(WhereAmIText(*current));
}

// On an empty result the user has already been told, so a caller has nothing more to say.
std::vector<analysis::Neighbour> OrientationController::neighboursOrWall(const model::CNode &node) const
{
    std::vector<analysis::Neighbour> neighbours = analysis::NeighboursOf(node, m_context.state.nodeIndex);
    if (neighbours.empty()) {
        m_context.PlayErrorSound();
        m_context.Announce(m_context.GetText(QStringLiteral("No neighbour lies in a direction")));
    }
    return neighbours;
}

void OrientationController::DescribeNeighbours()
{
    const model::CNode *current = m_context.state.currentNode;
    if (!current)
        return;
    const std::vector<analysis::Neighbour> neighbours = neighboursOrWall(*current);
    if (neighbours.empty())
        return;
    const frmNodeList::Entries entries =
        NeighbourEntries(*current, neighbours, m_context.state.nodeIndex, m_gridUnits->isChecked(),
                         [this](const QString &key) { return m_context.GetText(key); });
    // A node picked in the list is handled in dialogClosed, not here.
    dialog().showEntries(m_context.GetText(QStringLiteral("Neighbours")), m_context.GetText(QStringLiteral("&Neighbours")),
                         entries);
}

void OrientationController::PlayRadar()
{
    const model::CNode *current = m_context.state.currentNode;
    if (!current)
        return;
    // Pairs a sound direction, taken from the bearing, with the words for that step: the
    // neighbour's text and its translated compass direction. Without neighbours the steps stay
    // empty.
    std::vector<NeighbourRadar::Step> steps;
    for (const analysis::Neighbour &neighbour : neighboursOrWall(*current)) {
        steps.push_back({NeighbourRadar::DirectionOfBearing(neighbour.bearing),
                         OrientationNodeText(*neighbour.shown) + QStringLiteral(", ")
                             + m_context.GetText(analysis::CompassDirectionName(neighbour.direction))});
    }
    m_radarPlayer->start(std::move(steps));
}

void OrientationController::MarkPathEnd()
{
    const model::CNode *current = m_context.state.currentNode;
    if (!current)
        return;
    // Keeps the id and not the pointer, so ShowPath looks the node up afresh and cannot hold on to
    // one that has been deleted. A new mark replaces the earlier one.
    m_pathEndID = current->id();
    m_pathEndGeneration = m_context.state.generation();
    m_context.Announce(m_context.GetText(QStringLiteral("Path end:")) + u' ' + OrientationNodeText(*current));
}

// Null when nothing is marked, when the generation has changed since, or when the lookup finds no
// node; ShowPath treats these alike.
model::CNode *OrientationController::pathEnd() const
{
    // A mark belongs to the diagram it was made in.
    if (m_pathEndID.isEmpty() || m_pathEndGeneration != m_context.state.generation())
        return nullptr;
    return m_context.state.nodeById(m_pathEndID);
}

void OrientationController::ShowPath()
{
    const model::CNode *current = m_context.state.currentNode;
    const model::CNode *end = pathEnd();
    // Checked before the mark, so that without a current node the command stays silent instead of
    // complaining about a missing path end.
    if (!current)
        return;
    if (!end) {
        m_context.PlayErrorSound();
        m_context.Announce(m_context.GetText(QStringLiteral("No node is marked as path end")));
        return;
    }
    const std::vector<analysis::PathStep> path = analysis::ShortestPath(*current, *end, m_context.state.nodeIndex);
    if (path.empty()) {
        m_context.PlayErrorSound();
        m_context.Announce(m_context.GetText(QStringLiteral("No connection")) + QStringLiteral(": ") + OrientationNodeText(*end));
        return;
    }
    frmNodeList::Entries entries;
    // The list gets the fuller node texts, the speech only the names. A path from A over an
    // Association to B is spoken as "A, by Association to B". Taking the front is allowed because
    // an empty path has returned above.
    QString spoken = path.front().node->nodeName();
    for (const analysis::PathStep &step : path) {
        // A step without a connection type is listed by its node alone. It adds nothing to the
        // speech, which already begins with the first node's name.
        if (step.connectionType.isEmpty()) {
            entries.append({OrientationNodeText(*step.node), step.node->id()});
            continue;
        }
        const QString by = m_context.GetText(QStringLiteral("by %1 to %2"));
        // Both texts go into one arg call, which replaces them in a single pass; with chained
        // calls, a "%2" inside the connection type would be taken for a placeholder.
        entries.append({by.arg(step.connectionType, OrientationNodeText(*step.node)), step.node->id()});
        spoken += QStringLiteral(", ") + by.arg(step.connectionType, step.node->nodeName());
    }
    dialog().showEntries(m_context.GetText(QStringLiteral("Path")), m_context.GetText(QStringLiteral("&Steps")), entries);
    m_context.Announce(spoken);
}

// Made on first use and then kept, so the signal is connected once and dialogClosed runs once for
// each closing.
frmNodeList &OrientationController::dialog()
{
    if (!m_dialog) {
        m_dialog = new frmNodeList(m_controls.window);
        connect(m_dialog, &QDialog::finished, this, &OrientationController::dialogClosed);
    }
    return *m_dialog;
}

void OrientationController::dialogClosed()
{
    // An empty id means that no node was chosen, and the current node stays.
    if (!m_dialog->chosenID().isEmpty())
        m_context.GoToNode(m_dialog->chosenID());
    // Runs with or without a choice, and after the move, so that the focus goes to the entry of
    // the node that is current by then.
    m_context.FocusCurrentEntry();
}

} // namespace mainwindow
