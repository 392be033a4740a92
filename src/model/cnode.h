#pragma once

#include "cattribute.h"
#include "cconnection.h"
#include "cconnectionend.h"
#include "cdiagramitem.h"
#include "cexit.h"
#include "clocation.h"
#include "keyedlist.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <forward_list>
#include <memory>
#include <vector>

namespace model {

class CNode;
using NodeList = KeyedList<CNode>;

/// One element of the diagram tree. The diagram's state owns every node; the tree, the
/// registries and the parent refer to nodes by plain pointers. A node owns its
/// connections, connection ends and exits: those it removes stay allocated until the
/// node goes, so an exit never points at freed memory.
class CNode : public CDiagramItem
{
public:
    static constexpr int kNeighbourCount = 18;
    static constexpr int kCompassCount = 9;

    bool isStartingPoint = false;

    bool isConnectionEnd() const override { return false; }
    const QString &id() const override { return m_nodeID; }
    const QString &name() const override { return m_nodeName; }

    // Type predicates (exact, case-sensitive comparisons).
    bool isFirstState() const;
    bool isLastState() const;
    bool isGraphical() const;
    bool isDiagram() const;
    bool isAssociation() const { return m_isAssociation; }
    void setIsAssociation(bool value) { m_isAssociation = value; }
    bool hasConnectionEnds() const { return !m_connectionEnds.isEmpty(); }

    // Editing rules for the node's type (see CConnectionTable).
    bool allowsChildren() const;
    bool allowsConnections() const;
    /// A new list on every call.
    QStringList allowedConnections() const;
    /// True when connectionType begins with one of the allowed connection types.
    bool CanMakeConnection(const QString &connectionType) const;
    bool allowsDeletion() const;

    /// nodeName, ": ", nodeType.
    QString displayName() const;

    const QString &nodeName() const { return m_nodeName; }
    /// Always sets the name; leaves hasExplicitName unchanged.
    void setNodeName(const QString &value) { m_nodeName = value; }
    /// Ignores an empty value; otherwise sets the name and hasExplicitName.
    void setName(const QString &value);
    bool hasExplicitName() const { return m_hasExplicitName; }
    void setHasExplicitName(bool value) { m_hasExplicitName = value; }

    const QString &nodeType() const { return m_nodeType; }
    void setNodeType(const QString &value) { m_nodeType = value; }

    const QString &nodeID() const { return m_nodeID; }
    /// Takes effect only while the id is empty.
    void setNodeID(const QString &value);
    /// Always replaces the id (lists that hold the node are not re-keyed).
    void setId(const QString &value) { m_nodeID = value; }

    const QString &annotation() const;
    void setAnnotation(const QString &value);
    void appendAnnotation(const QString &text);

    CNode *parent() const { return m_parent; }
    void setParent(CNode *parent) { m_parent = parent; }

    qint32 number() const { return m_number; }
    void setNumber(qint32 value) { m_number = value; }

    NodeList &childNodes() { return m_childNodes; }
    const NodeList &childNodes() const { return m_childNodes; }
    /// Replaces the whole list (used to reorder).
    void setChildNodes(NodeList children) { m_childNodes = std::move(children); }
    /// Ids of children that reordering left out of childNodes; the writer still saves them
    /// under this node so that a save keeps every node.
    const QStringList &droppedChildIDs() const;
    void addDroppedChildID(const QString &id);

    const KeyedList<CConnection> &connections() const { return m_connections; }
    const KeyedList<CConnectionEnd> &connectionEnds() const { return m_connectionEnds; }
    const KeyedList<CExit> &exits() const { return m_exits; }
    std::vector<CAttribute> &attributes() { return m_attributes; }
    const std::vector<CAttribute> &attributes() const { return m_attributes; }
    std::vector<CPoint> &points();
    const std::vector<CPoint> &points() const;
    CLocation &location() { return m_location; }
    const CLocation &location() const { return m_location; }

    // Directions filed by the spatial pass; out-of-range indexes read as empty.
    QString neighbourID(int direction) const;
    QString neighbourName(int direction) const;
    QString compassID(int direction) const;
    void setNeighbour(int direction, const QString &id, const QString &name);
    /// The same, taking over a name made for it.
    void setNeighbour(int direction, const QString &id, QString &&name);
    void setCompassID(int direction, const QString &id);
    /// Makes room for `count` more filed directions, so that filing them allocates once.
    void reserveDirections(int count) { m_directions.reserve(m_directions.size() + size_t(std::max(count, 0))); }

    /// The node, each child's subtree in turn, then the node's own ends; first id wins.
    ItemIndex allNodes();

    /// Appends under the child's id; neither sets the parent nor registers the child.
    bool AddChild(CNode *newChild);
    /// Removes the child and asks each of its exits' targets to drop their links to it.
    void RemoveChild(CNode *oldChild, const ItemIndex &index);

    /// Adds the connection and its exit, unless its id is already present; the connection
    /// added, or null (and the connection dropped) when the id is taken.
    CConnection *AddConnection(CConnection newConnection);
    /// Adds to connections (or connectionEnds) under its id without an exit, as the reader
    /// does before it builds the exits; null (and the item dropped) when the id is taken.
    CConnection *AdoptConnection(CConnection connection);
    CConnectionEnd *AdoptConnectionEnd(CConnectionEnd end);
    /// Adds an exit under its id for a connection or end of this node; false when the id
    /// is taken.
    bool AddExit(const CExit &exit);
    /// Makes room for this many connections and ends, and an exit for each.
    void reserveLinks(int connections, int ends);
    /// Removes every connection and end of this node that leads to otherNode; true when
    /// any was removed.
    bool RemoveConnectionsTo(const CNode &otherNode, const ItemIndex &index);
    /// Removes a connection (or, in the overload, an end) and its exit; true when the
    /// connection (or end) was there.
    bool RemoveConnection(const CConnection &oldConnection);
    bool RemoveConnection(const CConnectionEnd &oldEnd);
    /// Removes the end but keeps its exit.
    void RemoveConnectionEnd(const CConnectionEnd &connectionEnd);

    /// The lists of the node's connections, ends and exits as they stand, for restoreLinks.
    struct Links {
        KeyedList<CConnection> connections;
        KeyedList<CConnectionEnd> connectionEnds;
        KeyedList<CExit> exits;
    };
    Links links() const { return Links{m_connections, m_connectionEnds, m_exits}; }
    /// Puts back lists taken with links(): the items they list are this node's own, which it
    /// keeps until it goes, so an undo brings back exactly what an edit removed.
    void restoreLinks(const Links &links)
    {
        m_connections = links.connections;
        m_connectionEnds = links.connectionEnds;
        m_exits = links.exits;
    }

    /// Turns the type into a diagram type name ("BoxAndPointer" -> "Box And Pointer Diagram").
    void RenameAsDiagram();

private:
    // One filed direction: ring positions 0..17 as they are, compass index i as slot 18 + i.
    // Most nodes file a handful of entries, so a short list beats fixed tables of 45 strings.
    struct FiledDirection {
        int slot;
        QString id;
        QString name;
    };
    static constexpr int kCompassSlot = kNeighbourCount;
    const FiledDirection *filed(int slot) const;
    void file(int slot, const QString &id, QString name);
    // What few nodes carry, kept apart so that the others do not pay for it.
    struct Extras {
        QString annotation;
        QStringList droppedChildIDs;
        std::vector<CPoint> points;
    };
    Extras &extras();
    void collectAllNodes(ItemIndex &result);
    int countAllItems() const;

    // Declared first so that they share the padding after isStartingPoint.
    bool m_hasExplicitName = false;
    bool m_isAssociation = false;
    qint32 m_number = 0;
    QString m_nodeName;
    QString m_nodeType;
    QString m_nodeID;
    CNode *m_parent = nullptr;
    NodeList m_childNodes;
    KeyedList<CConnection> m_connections;
    KeyedList<CConnectionEnd> m_connectionEnds;
    KeyedList<CExit> m_exits;
    // Everything the three lists above ever held, removed items included; a list keeps
    // each item where it was made.
    std::forward_list<CConnection> m_ownConnections;
    std::forward_list<CConnectionEnd> m_ownEnds;
    std::forward_list<CExit> m_ownExits;
    std::vector<CAttribute> m_attributes;
    CLocation m_location;
    std::vector<FiledDirection> m_directions;
    std::unique_ptr<Extras> m_extras;
};

} // namespace model
