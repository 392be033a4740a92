/*
 * Implements a diagram node: type checks, lazily stored extras, filed directions, the child tree
 * and the links to other nodes. Links live in two layers: the owning lists keep each accepted item
 * at a fixed address, and the keyed lists of pointers say which items are current. Adding goes
 * through keepUnderId, which fills both layers; removing touches the keyed lists alone, so
 * pointers to removed items stay valid. An exit shares the id of its connection or end, which is
 * how both are removed together. RemoveChild starts from the child's exits and has their targets
 * drop the links back to it.
 */
#include "cnode.h"

#include "cconnectiontable.h"
#include "textliterals.h"

#include <utility>

namespace model {

using namespace model::literals;

namespace {

// The text after the last space, or the whole text.
QStringView lastWord(const QString &text)
{
    // The view points into the caller's text, which must outlive it. "Class Diagram" gives
    // "Diagram"; "ClassDiagram" has no space and comes back whole, so isGraphical does not accept
    // it.
    const qsizetype space = text.lastIndexOf(u' ');
    return space < 0 ? QStringView(text) : QStringView(text).mid(space + 1);
}

} // namespace

bool CNode::isFirstState() const
{
    return m_nodeType == u"Pseudostate"_sv;
}

bool CNode::isLastState() const
{
    if (m_nodeType == u"FinalState"_sv)
        return true;
    if (m_nodeType != u"CompositeState"_sv && m_nodeType != u"SimpleState"_sv)
        return false;
    // Without this check the loop below would find nothing to object to, and a state with no exits
    // would count as a last state.
    if (m_exits.isEmpty())
        return false;
    for (const CExit *exit : m_exits) {
        if (exit->connectionType() == u"Transition target"_sv)
            return false;
    }
    return true;
}

bool CNode::isGraphical() const
{
    return lastWord(m_nodeType) == u"Diagram"_sv;
}

bool CNode::isDiagram() const
{
    return isGraphical() || m_nodeType == u"Collaboration"_sv || m_nodeType == u"Model"_sv
        || m_nodeType == u"State Machine"_sv;
}

bool CNode::allowsChildren() const
{
    return CConnectionTable::allowsChildren(m_nodeType);
}

bool CNode::allowsConnections() const
{
    return CConnectionTable::allowsConnections(m_nodeType);
}

QStringList CNode::allowedConnections() const
{
    return CConnectionTable::allowedConnections(m_nodeType);
}

bool CNode::CanMakeConnection(const QString &connectionType) const
{
    const QStringList allowed = allowedConnections();
    for (const QString &type : allowed) {
        // A prefix is enough, so for a UseCase any text starting with "Extend" passes. The
        // comparison is case-sensitive, and a node type that offers nothing refuses everything.
        if (connectionType.startsWith(type))
            return true;
    }
    return false;
}

bool CNode::allowsDeletion() const
{
    return CConnectionTable::allowsDeletion(m_nodeType);
}

QString CNode::displayName() const
{
    return m_nodeName + QStringLiteral(": ") + m_nodeType;
}

void CNode::setName(const QString &value)
{
    if (value.isEmpty())
        return;
    m_nodeName = value;
    m_hasExplicitName = true;
}

void CNode::setNodeID(const QString &value)
{
    if (m_nodeID.isEmpty())
        m_nodeID = value;
}

CNode::Extras &CNode::extras()
{
    if (!m_extras)
        m_extras = std::make_unique<Extras>();
    return *m_extras;
}

const QString &CNode::annotation() const
{
    static const QString none;
    return m_extras ? m_extras->annotation : none;
}

void CNode::setAnnotation(const QString &value)
{
    // Clearing an annotation that was never stored should not allocate the extras. Once they
    // exist, an empty value does overwrite the old text.
    if (value.isEmpty() && !m_extras)
        return;
    extras().annotation = value;
}

void CNode::appendAnnotation(const QString &text)
{
    if (!text.isEmpty())
        extras().annotation += text;
}

std::vector<CPoint> &CNode::points()
{
    // Creates the extras even if the caller only reads; the const overload returns a shared empty
    // list instead.
    return extras().points;
}

const std::vector<CPoint> &CNode::points() const
{
    static const std::vector<CPoint> none;
    return m_extras ? m_extras->points : none;
}

const QStringList &CNode::droppedChildIDs() const
{
    static const QStringList none;
    return m_extras ? m_extras->droppedChildIDs : none;
}

void CNode::addDroppedChildID(const QString &id)
{
    extras().droppedChildIDs.append(id);
}

// Ring and compass entries share one list, told apart by slot: ring direction 3 is slot 3, compass
// direction 3 is slot 18 + 3 = 21. The returned pointer holds only until file adds another entry,
// which may move the list.
const CNode::FiledDirection *CNode::filed(int slot) const
{
    for (const FiledDirection &entry : m_directions) {
        if (entry.slot == slot)
            return &entry;
    }
    return nullptr;
}

void CNode::file(int slot, const QString &id, QString name)
{
    for (FiledDirection &entry : m_directions) {
        if (entry.slot == slot) {
            entry.id = id;
            entry.name = std::move(name);
            return;
        }
    }
    m_directions.push_back(FiledDirection{slot, id, std::move(name)});
}

QString CNode::neighbourID(int direction) const
{
    // The range check also keeps the two kinds apart: without it, direction 20 would read the
    // entry of compass direction 2.
    if (direction < 0 || direction >= kNeighbourCount)
        return QString();
    const FiledDirection *entry = filed(direction);
    return entry ? entry->id : QString();
}

QString CNode::neighbourName(int direction) const
{
    if (direction < 0 || direction >= kNeighbourCount)
        return QString();
    const FiledDirection *entry = filed(direction);
    return entry ? entry->name : QString();
}

QString CNode::compassID(int direction) const
{
    if (direction < 0 || direction >= kCompassCount)
        return QString();
    const FiledDirection *entry = filed(kCompassSlot + direction);
    return entry ? entry->id : QString();
}

void CNode::setNeighbour(int direction, const QString &id, const QString &name)
{
    if (direction >= 0 && direction < kNeighbourCount)
        file(direction, id, name);
}

void CNode::setNeighbour(int direction, const QString &id, QString &&name)
{
    if (direction >= 0 && direction < kNeighbourCount)
        file(direction, id, std::move(name));
}

void CNode::setCompassID(int direction, const QString &id)
{
    if (direction >= 0 && direction < kCompassCount)
        file(kCompassSlot + direction, id, QString());
}

ItemIndex CNode::allNodes()
{
    // Sized once from a quick count: a list of a whole diagram would otherwise grow its
    // entries and its key hash many times over.
    ItemIndex result;
    result.reserve(countAllItems());
    collectAllNodes(result);
    return result;
}

int CNode::countAllItems() const
{
    // Counts the same items that collectAllNodes visits: the node itself, its ends and each
    // child's subtree. Repeated ids are counted again although the index keeps just the first, so
    // the result is an upper bound.
    int count = 1 + m_connectionEnds.count();
    for (const CNode *child : m_childNodes)
        count += child->countAllItems();
    return count;
}

// A preorder walk adding with first-wins gives the same list as merging each child's
// own allNodes in turn.
void CNode::collectAllNodes(ItemIndex &result)
{
    result.add(this, m_nodeID);
    for (CNode *child : m_childNodes)
        child->collectAllNodes(result);
    for (CConnectionEnd *end : m_connectionEnds)
        result.add(end, end->id());
}

bool CNode::AddChild(CNode *newChild)
{
    if (!newChild)
        return false;
    return m_childNodes.add(newChild, newChild->id());
}

void CNode::RemoveChild(CNode *oldChild, const ItemIndex &index)
{
    if (!oldChild)
        return;
    // A child that is not (or no longer) listed still has its links removed: each step
    // that fails is skipped and the next one runs.
    m_childNodes.remove(oldChild->id());
    // Copy first: removing links may change the lists being walked.
    const KeyedList<CExit> exits = oldChild->exits();
    for (const CExit *exit : exits) {
        CDiagramItem *item = exit->targetItem(index);
        if (!item)
            continue;
        // The cast relies on isConnectionEnd telling the two kinds of item apart. The index has to
        // list the targets still, since an exit whose target it cannot find is skipped.
        if (item->isConnectionEnd())
            static_cast<CConnectionEnd &>(*item).RemoveConnectionsTo(*oldChild);
        else
            static_cast<CNode &>(*item).RemoveConnectionsTo(*oldChild, index);
    }
}

namespace {

const QString &idOf(const CConnection &connection) { return connection.id; }
const QString &idOf(const CConnectionEnd &end) { return end.id(); }
const QString &idOf(const CExit &exit) { return exit.id(); }

// Keeps the item in `owned` and adds it to `list` under its id; drops it again when the
// id is taken.
template <typename T>
T *keepUnderId(std::forward_list<T> &owned, KeyedList<T> &list, T item)
{
    // The item is stored before it is listed, because the keyed list needs its final address; a
    // forward_list does not move its elements when others are added or removed.
    T &kept = owned.emplace_front(std::move(item));
    if (list.add(&kept, idOf(kept)))
        return &kept;
    // The refused item is still at the front, so this drops exactly that one.
    owned.pop_front();
    return nullptr;
}

} // namespace

CConnection *CNode::AdoptConnection(CConnection connection)
{
    return keepUnderId(m_ownConnections, m_connections, std::move(connection));
}

CConnectionEnd *CNode::AdoptConnectionEnd(CConnectionEnd end)
{
    return keepUnderId(m_ownEnds, m_connectionEnds, std::move(end));
}

bool CNode::AddExit(const CExit &exit)
{
    return keepUnderId(m_ownExits, m_exits, exit) != nullptr;
}

void CNode::reserveLinks(int connections, int ends)
{
    m_connections.reserve(m_connections.count() + connections);
    m_connectionEnds.reserve(m_connectionEnds.count() + ends);
    m_exits.reserve(m_exits.count() + connections + ends);
}

CConnection *CNode::AddConnection(CConnection newConnection)
{
    CConnection *connection = AdoptConnection(std::move(newConnection));
    // The exit must point at the kept connection, not at the argument, which has been moved from
    // and ends with this call.
    if (connection)
        AddExit(CExit(connection));
    return connection;
}

bool CNode::RemoveConnectionsTo(const CNode &otherNode, const ItemIndex &index)
{
    bool removed = false;
    // A copy is walked because RemoveConnection takes entries out of the member list during the
    // loop.
    const KeyedList<CConnectionEnd> ends = m_connectionEnds;
    for (const CConnectionEnd *end : ends) {
        const CDiagramItem *item = end->targetItem(index);
        // An end whose target is not in the index is removed too, whichever node is asked about.
        // Connections below are matched by target id alone, without the index.
        if (!item || item->id() == otherNode.id())
            removed |= RemoveConnection(*end);
    }
    const KeyedList<CConnection> connections = m_connections;
    for (const CConnection *connection : connections) {
        if (connection->target == otherNode.id())
            removed |= RemoveConnection(*connection);
    }
    return removed;
}

bool CNode::RemoveConnection(const CConnection &oldConnection)
{
    const QString id = oldConnection.id;
    // When the id is not listed, the exits are left alone: an exit under that id may belong to an
    // end, as both kinds share the exit list.
    if (!m_connections.remove(id))
        return false;
    m_exits.remove(id);
    return true;
}

bool CNode::RemoveConnection(const CConnectionEnd &oldEnd)
{
    const QString id = oldEnd.id();
    if (!m_connectionEnds.remove(id))
        return false;
    m_exits.remove(id);
    return true;
}

void CNode::RemoveConnectionEnd(const CConnectionEnd &connectionEnd)
{
    const QString id = connectionEnd.id();
    // The exit left behind still points at the end, which stays in m_ownEnds.
    m_connectionEnds.remove(id);
}

void CNode::RenameAsDiagram()
{
    QString result;
    if (!m_nodeType.isEmpty()) {
        // Room for the longest result: a space before each character but the first, plus the 8
        // characters of " Diagram".
        result.reserve(m_nodeType.size() * 2 + 8);
        result += m_nodeType.front();
        for (qsizetype i = 1; i < m_nodeType.size(); ++i) {
            const QChar c = m_nodeType.at(i);
            // True for any character that has no separate upper-case form, digits and spaces
            // included: "BoxV2" becomes "Box V 2 Diagram". A second call would therefore widen the
            // gaps and append the word again.
            if (c == c.toUpper())
                result += u' ';
            result += c;
        }
    }
    // Added even to an empty type, so isGraphical is true after this call whatever the type was.
    result += QStringLiteral(" Diagram");
    m_nodeType = result;
}

} // namespace model
