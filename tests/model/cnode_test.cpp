/*
 * Pins down how a node classifies itself, names itself and manages its children, links and
 * direction slots. Nodes are built with the shared test helpers, joined by AddChild, AddConnection
 * and addEnd, and then read back through lists that count from one and match ids without regard to
 * case. Removal relies on an index from ids to items, which the caller fills beforehand and which
 * the node uses to find the far side of each link.
 */
#include "model/cnode.h"

#include <gtest/gtest.h>

#include "modeltest.h"

using namespace model;
using modeltest::addEnd;
using modeltest::connection;
using modeltest::node;

namespace {

// Collects ids in the order the index lists them and as each item spells them, so one comparison
// covers order, dropped duplicates and letter case.
QStringList ids(const ItemIndex &items)
{
    QStringList result;
    for (const auto &item : items)
        result << item->id();
    return result;
}

} // namespace

TEST(CNode, StartsEmpty)
{
    const CNode n;
    EXPECT_FALSE(n.isStartingPoint);
    EXPECT_FALSE(n.hasExplicitName());
    EXPECT_FALSE(n.isAssociation());
    EXPECT_FALSE(n.hasConnectionEnds());
    EXPECT_FALSE(n.isConnectionEnd());
    EXPECT_EQ(n.number(), 0);
    EXPECT_EQ(n.parent(), nullptr);
    EXPECT_TRUE(n.childNodes().isEmpty() && n.connections().isEmpty() && n.exits().isEmpty());
    EXPECT_TRUE(n.attributes().empty() && n.points().empty());
    EXPECT_FALSE(n.location().placed());
    // The values lie on and beyond both ends of the slots: 17 is the last neighbour slot, and -1
    // and 18 must read as empty instead of reaching outside the storage. Compass slots end at 8 in
    // the same way.
    for (const int direction : {-1, 0, 17, 18})
        EXPECT_TRUE(n.neighbourID(direction).isEmpty() && n.neighbourName(direction).isEmpty());
    EXPECT_TRUE(n.compassID(8).isEmpty() && n.compassID(9).isEmpty());
}

TEST(CNode, TypePredicatesCompareExactly)
{
    struct Case {
        const char *type;
        bool graphical, diagram, first;
    };
    // Type texts must match in full, including case and blanks: a plural, a lower-case first
    // letter or a trailing blank turns the answer to false. Collaboration, Model and State Machine
    // count as diagrams without being graphical, so the two predicates can't stand in for each
    // other.
    const Case cases[] = {
        {"Use Case Diagram", true, true, false},
        {"Diagram", true, true, false},
        {"Diagrams", false, false, false},
        {"diagram", false, false, false},
        {"Class Diagram ", false, false, false},
        {"Collaboration", false, true, false},
        {"Model", false, true, false},
        {"State Machine", false, true, false},
        {"model", false, false, false},
        {"Pseudostate", false, false, true},
        {"", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const auto n = node(QStringLiteral("n"), QString::fromUtf8(c.type));
        EXPECT_EQ(n->isGraphical(), c.graphical);
        EXPECT_EQ(n->isDiagram(), c.diagram);
        EXPECT_EQ(n->isFirstState(), c.first);
    }
}

TEST(CNode, LastStateDependsOnTypeAndOutgoingTransitions)
{
    struct Case {
        const char *type;
        std::vector<const char *> exitTypes;
        bool last;
    };
    // A FinalState is last whatever its exits are. A simple or composite state is last only if it
    // has at least one exit and none of the exact type "Transition target"; that is why a
    // SimpleState without exits is not last, while one whose exit is spelled in lower case is. A
    // Class is not last even with a matching exit.
    const Case cases[] = {
        {"FinalState", {}, true},
        {"FinalState", {"Transition target"}, true},
        {"SimpleState", {}, false},
        {"SimpleState", {"Association"}, true},
        {"CompositeState", {"Association", "Transition target"}, false},
        {"SimpleState", {"transition target"}, true},
        {"Class", {"Association"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const auto n = node(QStringLiteral("s"), QString::fromUtf8(c.type));
        // Gives each connection an id of its own, since a node refuses a second connection under
        // an id it already holds.
        int i = 0;
        for (const char *type : c.exitTypes)
            n->AddConnection(connection(QString::number(++i), QStringLiteral("t"), QString::fromUtf8(type)));
        EXPECT_EQ(n->isLastState(), c.last);
    }
}

TEST(CNode, SetterRules)
{
    CNode n;
    // A null name is ignored both before and after a real one is set, and setNodeName changes the
    // name without marking it as explicit. Only setName with a text does that.
    n.setName(QString());
    EXPECT_FALSE(n.hasExplicitName());
    n.setNodeName(QStringLiteral("renamed"));
    EXPECT_FALSE(n.hasExplicitName());
    n.setName(QStringLiteral("Order"));
    EXPECT_TRUE(n.hasExplicitName());
    n.setName(QString());
    EXPECT_EQ(n.name(), u"Order");
    n.setNodeType(QStringLiteral("Class"));
    EXPECT_EQ(n.displayName(), u"Order: Class");

    // setNodeID fills an id only while there is none, so "b" is dropped, whereas setId replaces
    // what is there.
    n.setNodeID(QStringLiteral("a"));
    n.setNodeID(QStringLiteral("b"));
    EXPECT_EQ(n.id(), u"a");
    n.setId(QStringLiteral("c"));
    EXPECT_EQ(n.nodeID(), u"c");
}

TEST(CNode, AddChildKeepsTheFirstOfAnIdAndLeavesParentAlone)
{
    const auto parent = node(QStringLiteral("p"));
    const auto first = node(QStringLiteral("C1"));
    EXPECT_TRUE(parent->AddChild(first));
    // Refused because ids match regardless of case; the false result is the caller's only sign
    // that this node was not taken in.
    EXPECT_FALSE(parent->AddChild(node(QStringLiteral("c1"))));
    EXPECT_EQ(parent->childNodes().count(), 1);
    EXPECT_EQ(parent->childNodes().at(1), first);
    // AddChild does not set the child's parent pointer, so code that walks upwards has to set it
    // separately.
    EXPECT_EQ(first->parent(), nullptr);
}

TEST(CNode, AllNodesListsSubtreesThenOwnEndsAndKeepsTheFirstOfAnId)
{
    const auto root = node(QStringLiteral("root"));
    const auto a = node(QStringLiteral("a"));
    const auto b = node(QStringLiteral("b"));
    const auto c = node(QStringLiteral("B")); // same id as b, different case
    const auto d = node(QStringLiteral("d"));
    root->AddChild(a);
    a->AddChild(b);
    root->AddChild(c);
    c->AddChild(d);
    addEnd(*root, QStringLiteral("e-root"), QStringLiteral("a"));
    addEnd(*a, QStringLiteral("e-a"), QStringLiteral("b"));
    addEnd(*c, QStringLiteral("e-c"), QStringLiteral("b"));
    addEnd(*d, QStringLiteral("E-A"), QStringLiteral("b"));

    // Each subtree comes before its holder's own ends. Node "B" is skipped because "b" is already
    // listed, yet its child d and its end e-c still appear. The end "E-A" is dropped in turn
    // because "e-a" came earlier.
    const ItemIndex all = root->allNodes();
    EXPECT_EQ(ids(all), (QStringList{"root", "a", "b", "e-a", "d", "e-c", "e-root"}));
    EXPECT_EQ(all.find(QStringLiteral("b")), b);
    EXPECT_TRUE(all.find(QStringLiteral("e-root"))->isConnectionEnd());
}

TEST(CNode, RemoveChildDropsLinksToItButNotTheRegistries)
{
    ItemIndex index;
    const auto parent = node(QStringLiteral("p"));
    const auto gone = node(QStringLiteral("gone"));
    const auto other = node(QStringLiteral("other"));
    const auto relation = node(QStringLiteral("rel"), QStringLiteral("Association"));
    // Everything has to be in the index first, since the links of the removed node are followed by
    // looking up their target ids there.
    for (CNode *n : {parent, gone, other, relation}) {
        index.add(n, n->id());
        if (n != parent)
            parent->AddChild(n);
    }
    const auto relationEnd = addEnd(*relation, QStringLiteral("rel-end"), QStringLiteral("gone"));
    index.add(relationEnd, relationEnd->id());
    // gone's exits: one to an unregistered id first, then to other, then to the end.
    gone->AddConnection(connection(QStringLiteral("c0"), QStringLiteral("missing")));
    gone->AddConnection(connection(QStringLiteral("c1"), QStringLiteral("other")));
    gone->AddConnection(connection(QStringLiteral("c2"), QStringLiteral("rel-end")));
    other->AddConnection(connection(QStringLiteral("o1"), QStringLiteral("gone")));
    other->AddConnection(connection(QStringLiteral("o2"), QStringLiteral("rel")));

    // The removed node's own exits lead to the items that may point back at it. The unregistered
    // id in c0 must be passed over without ending the walk; other then loses o1 but keeps o2,
    // which leads elsewhere, and the end reached through c2 takes itself off its relation.
    parent->RemoveChild(gone, index);

    EXPECT_FALSE(parent->childNodes().contains(QStringLiteral("gone")));
    EXPECT_EQ(parent->childNodes().count(), 2);
    EXPECT_FALSE(other->connections().contains(QStringLiteral("o1")));
    EXPECT_FALSE(other->exits().contains(QStringLiteral("o1")));
    EXPECT_TRUE(other->connections().contains(QStringLiteral("o2")));
    EXPECT_FALSE(relation->connectionEnds().contains(QStringLiteral("rel-end")));
    EXPECT_TRUE(relation->exits().contains(QStringLiteral("rel-end"))); // the end's exit stays
    // The index is used for lookups and left unchanged, so a caller that wants the id unregistered
    // has to do that as well.
    EXPECT_TRUE(index.contains(QStringLiteral("gone")));
}

TEST(CNode, DirectionsAreFiledByIndex)
{
    CNode n;
    n.setNeighbour(17, QStringLiteral("x"), QStringLiteral("X: Class"));
    // An index past the last slot is dropped, not clamped: slot 17 still holds "x" below, and the
    // compass write to 9 leaves slot 8 empty.
    n.setNeighbour(18, QStringLiteral("y"), QStringLiteral("ignored"));
    n.setCompassID(3, QStringLiteral("east"));
    n.setCompassID(9, QStringLiteral("ignored"));
    EXPECT_EQ(n.neighbourID(17), u"x");
    EXPECT_EQ(n.neighbourName(17), u"X: Class");
    EXPECT_TRUE(n.neighbourID(0).isEmpty());
    EXPECT_EQ(n.compassID(3), u"east");
    EXPECT_TRUE(n.compassID(8).isEmpty());
}
