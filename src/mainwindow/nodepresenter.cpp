#include "nodepresenter.h"

#include "ihistory.h"
#include "mainwindowcontext.h"

#include "devices/ispatialsound.h"
#include "devices/itactilegrid.h"

#include <QAccessible>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace mainwindow {

namespace {

// Sets a box's text only when it changes: a box left as it was sends a screen reader nothing.
void showText(QPlainTextEdit *box, const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (box->toPlainText() != shown)
        box->setPlainText(text);
}

} // namespace

model::CNode *nodeArrivedAt(const QString &id, const model::DiagramState &state)
{
    model::CDiagramItem *item = state.nodeIndex.find(id);
    if (!item)
        return nullptr;
    if (!item->isConnectionEnd())
        return static_cast<model::CNode *>(item);
    // An end held by the current node leads across the relationship; any other end stands
    // for the node that holds it.
    const auto *end = static_cast<const model::CConnectionEnd *>(item);
    model::CNode *owner = end->parent();
    if (owner && owner == state.currentNode)
        return state.nodeById(end->target);
    return owner;
}

QString shownExitName(const model::CExit &exit, const model::DiagramState &state)
{
    const model::CDiagramItem *target = exit.targetItem(state.nodeIndex);
    if (target && target->isConnectionEnd())
        return static_cast<const model::CConnectionEnd *>(target)->nameFromFarEnd(state.nodeIndex);
    return exit.name();
}

NodePresenter::NodePresenter(MainWindowContext &context, const MainWindowControls &controls)
    : m_context(context), m_controls(controls)
{
    connect(m_controls.lstNodes, &QListWidget::itemSelectionChanged, this, &NodePresenter::nodeListSelectionChanged);
    connect(m_controls.lstConnections, &QListWidget::itemSelectionChanged, this,
            &NodePresenter::connectionSelectionChanged);
    connect(m_controls.txtAnnotation, &QPlainTextEdit::textChanged, this, &NodePresenter::annotationEdited);
    m_controls.lstConnections->installEventFilter(this);
    m_controls.lstNodes->installEventFilter(this);
}

void NodePresenter::GoToNode(const QString &id, const QString &way)
{
    m_updatingNodeList = true;
    const bool wayWithEntry = QAccessible::isActive() && m_controls.lstNodes->hasFocus();
    m_way = wayWithEntry ? way : QString();
    // The second call finds nothing playing; both are kept so a cue started in between ends too.
    m_context.services.spatialSound->SilenceSpatialSound();
    m_context.services.spatialSound->SilenceSpatialSound();
    if (!m_controls.txtJoystick->text().isEmpty())
        m_controls.txtJoystick->clear();

    if (model::CNode *arrived = nodeArrivedAt(id, m_context.state))
        m_context.state.currentNode = arrived;
    const int position = fillNodeList();
    if (position > 0 && m_controls.lstNodes->currentRow() != position - 1)
        m_controls.lstNodes->setCurrentRow(position - 1);

    m_context.services.tactileGrid->GenerateAxis(m_context.state.currentNode);
    m_context.services.tactileGrid->BufferClear();
    ShowCurrentNode();
    m_updatingNodeList = false;
    if (!way.isEmpty() && !wayWithEntry && m_context.state.currentNode)
        m_context.Announce(way + QStringLiteral(": ") + m_context.state.currentNode->displayName());
}

int NodePresenter::fillNodeList()
{
    QStringList names;
    QStringList ids;
    int position = 0;
    model::CNode *const current = m_context.state.currentNode;
    if (current && !current->parent()) {
        names.append(current->displayName());
        ids.append(current->id());
        position = 1;
    } else if (current) {
        const model::CNode *parent = current->parent();
        names.reserve(parent->childNodes().count());
        ids.reserve(parent->childNodes().count());
        for (model::CNode *child : parent->childNodes()) {
            const bool isCurrent = child == current || child->id() == current->id();
            if (!isCurrent && !m_context.itemTypes.shows(child->nodeType()))
                continue;
            names.append(child->displayName());
            ids.append(child->id());
            if (isCurrent)
                position = int(names.size());
        }
    }
    // A move among the same siblings keeps the entries: only the selection moves, so a screen
    // reader hears one focus and one selection change instead of a list made anew.
    NodeListWidget *list = m_controls.lstNodes;
    bool same = ids == m_nodeListIDs && list->count() == names.size();
    for (int row = 0; same && row < names.size(); ++row)
        same = list->item(row)->text() == names.at(row);
    if (!same) {
        list->setEntries(names);
        m_nodeListIDs = ids;
    }
    m_arrived = !same;
    describeEntries(position - 1);
    return position;
}

void NodePresenter::DiagramOpened()
{
    // Names that more than one node of the diagram shows; their entries say their parent.
    QHash<QString, int> counts;
    for (const auto &node : m_context.state.nodeRegistry)
        ++counts[node->displayName()];
    m_sharedNames.clear();
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.value() > 1)
            m_sharedNames.insert(count.key());
    }
    if (m_context.state.currentNode)
        describeEntries(m_controls.lstNodes->currentRow());
}

void NodePresenter::NoteHintChanged()
{
    if (m_context.state.currentNode)
        describeEntries(m_controls.lstNodes->currentRow());
}

void NodePresenter::describeEntries(int currentRow)
{
    // What a screen reader says of an entry beyond its text: the way a compass move went, the
    // parent of a node whose name and type another node shares, and whether the node has a
    // note. The parent tells twins apart when the user arrives in the list; among the
    // siblings, which share it, it is left out. Set only when changed, so that a move sends no
    // events for entries that stay as they were.
    QListWidget *list = m_controls.lstNodes;
    const model::DiagramState &state = m_context.state;
    const bool noteHint = !m_context.noteHintOption || m_context.noteHintOption->isChecked();
    for (int row = 0; row < list->count() && row < m_nodeListIDs.size(); ++row) {
        QListWidgetItem *entry = list->item(row);
        const model::CNode *node = state.nodeById(m_nodeListIDs.at(row));
        if (!node)
            continue;
        const bool current = row == currentRow;
        QString spoken = entry->text();
        if (current && m_arrived && m_sharedNames.contains(entry->text()) && node->parent())
            spoken += QStringLiteral(", ") + m_context.GetText(QStringLiteral("in")) + u' ' + node->parent()->name();
        if (current && !m_way.isEmpty())
            spoken = m_way + QStringLiteral(": ") + spoken;
        if (spoken == entry->text())
            spoken.clear();
        const QString note = !noteHint || node->annotation().trimmed().isEmpty()
                                 ? QString()
                                 : m_context.GetText(QStringLiteral("has a note"));
        if (entry->data(Qt::AccessibleTextRole).toString() != spoken)
            entry->setData(Qt::AccessibleTextRole, spoken.isEmpty() ? QVariant() : QVariant(spoken));
        if (entry->data(Qt::AccessibleDescriptionRole).toString() != note)
            entry->setData(Qt::AccessibleDescriptionRole, note.isEmpty() ? QVariant() : QVariant(note));
    }
}

void NodePresenter::ShowCurrentNode()
{
    model::CNode *const current = m_context.state.currentNode;
    if (!current) {
        emit currentNodeChanged();
        return;
    }

    m_context.services.history->RecordVisit(current);
    m_fillingAnnotation = true;
    showText(m_controls.txtAnnotation, current->annotation());
    m_fillingAnnotation = false;

    m_controls.lstConnections->clear();
    fillConnections();

    QString nodeInfo;
    for (const model::CAttribute &attribute : current->attributes())
        nodeInfo += attribute.description() + QStringLiteral("\r\n");
    showText(m_controls.txtNodeInfo, nodeInfo);
    showText(m_controls.txtConnectionInfo, QString());
    emit currentNodeChanged();
}

void NodePresenter::fillConnections()
{
    const model::DiagramState &state = m_context.state;
    const auto &exits = state.currentNode->exits();
    QStringList names;
    if (exits.isEmpty())
        names.append(m_context.GetText(QStringLiteral("No connections")));
    names.reserve(exits.count());
    for (const model::CExit *exit : exits)
        names.append(shownExitName(*exit, state));
    m_controls.lstConnections->addItems(names);
    m_controls.lstConnections->setEnabled(true);
}

void NodePresenter::nodeListSelectionChanged()
{
    if (m_updatingNodeList)
        return;
    const int row = selectedRow(*m_controls.lstNodes);
    if (row >= 0 && row < m_nodeListIDs.size())
        GoToNode(m_nodeListIDs.at(row));
}

void NodePresenter::connectionSelectionChanged()
{
    m_controls.txtConnectionInfo->clear();
    model::CNode *const current = m_context.state.currentNode;
    const int row = selectedRow(*m_controls.lstConnections);
    if (!current || row < 0)
        return;
    const model::CExit *exit = current->exits().at(row + 1);
    if (!exit)
        return;
    // An exit to an association's end is listed by the far end's name, so its information
    // starts with the far end too.
    const model::ItemIndex &index = m_context.state.nodeIndex;
    const model::CDiagramItem *target = exit->targetItem(index);
    if (target && target->isConnectionEnd())
        m_controls.txtConnectionInfo->setPlainText(
            static_cast<const model::CConnectionEnd *>(target)->infoFromFarEnd(index));
    else
        m_controls.txtConnectionInfo->setPlainText(exit->info(index));
}

void NodePresenter::annotationEdited()
{
    if (m_fillingAnnotation || !m_context.state.currentNode)
        return;
    // The box separates lines with LF; the model keeps CR LF like the rest of its texts.
    QString text = m_controls.txtAnnotation->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    emit annotationChanged(text);
}

bool NodePresenter::eventFilter(QObject *watched, QEvent *event)
{
    // The way of the last move belongs to that move: back in the list, the entry is its own.
    if (watched == m_controls.lstNodes && event->type() == QEvent::FocusOut && !m_way.isEmpty()) {
        m_way.clear();
        describeEntries(m_controls.lstNodes->currentRow());
    }
    // Entering the connections list shows the first exit's information at once.
    if (watched == m_controls.lstConnections && event->type() == QEvent::FocusIn) {
        QListWidget *list = m_controls.lstConnections;
        if (list->selectedItems().isEmpty() && list->count() > 0)
            list->setCurrentRow(0);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace mainwindow
