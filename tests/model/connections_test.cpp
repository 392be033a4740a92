/*
 * Covers the links a node holds: connections, connection ends, and the exits that present both
 * kinds through one interface. Adding a link also adds an exit, so the tests follow the lists side
 * by side and look at which removals touch both. Targets are ids, not pointers, so the calls that
 * need the far side take an index. Links and exits taken out of the lists must remain readable
 * while their node lives.
 */
#include "model/cnode.h"

#include <gtest/gtest.h>

#include "modeltest.h"

using namespace model;
using modeltest::addEnd;
using modeltest::connection;

namespace {

struct Fixture {
    ItemIndex index;

    // Registers the node under its id and names it with the id in capitals, so a test can tell
    // name and id apart: "assoc" is named "ASSOC".
    CNode *add(const QString &id)
    {
        CNode *n = modeltest::node(id);
        n->setName(id.toUpper());
        index.add(n, id);
        return n;
    }
};

// Lists exits in the order they were added, ends and connections mixed.
QStringList exitIds(const CNode &n)
{
    QStringList result;
    for (const CExit *exit : n.exits())
        result << exit->id();
    return result;
}

} // namespace

TEST(Connections, AddConnectionAddsItsExitOnceUnderItsId)
{
    CNode n;
    addEnd(n, QStringLiteral("e1"), QStringLiteral("a"));
    addEnd(n, QStringLiteral("e2"), QStringLiteral("b"));
    EXPECT_TRUE(n.AddConnection(connection(QStringLiteral("c1"), QStringLiteral("a"))));
    // A refused connection returns null and must not leave an exit behind, as the next check
    // shows.
    EXPECT_EQ(n.AddConnection(connection(QStringLiteral("C1"), QStringLiteral("b"))), nullptr); // key taken
    EXPECT_EQ(exitIds(n), (QStringList{"e1", "e2", "c1"}));
    EXPECT_EQ(n.connections().count(), 1);
    EXPECT_EQ(n.connections().at(1)->target, u"a");
    // The exit at position 1 stands for an end, so it has no connection to give.
    EXPECT_FALSE(n.exits().at(1)->connection());
    EXPECT_TRUE(n.exits().at(3)->connection());
}

TEST(Connections, RemoveConnectionsToDropsWhatLeadsThereAndEndsOfUnregisteredTargets)
{
    Fixture f;
    const auto holder = f.add(QStringLiteral("holder"));
    const auto target = f.add(QStringLiteral("target"));
    f.add(QStringLiteral("unrelated"));
    addEnd(*holder, QStringLiteral("e-target"), QStringLiteral("target"));
    addEnd(*holder, QStringLiteral("e-gone"), QStringLiteral("no-longer-registered"));
    addEnd(*holder, QStringLiteral("e-unrelated"), QStringLiteral("unrelated"));
    holder->AddConnection(connection(QStringLiteral("c-target"), QStringLiteral("target")));
    holder->AddConnection(connection(QStringLiteral("c-case"), QStringLiteral("TARGET"))); // not exactly the id
    holder->AddConnection(connection(QStringLiteral("c-unrelated"), QStringLiteral("unrelated")));

    CNode nobody;
    nobody.setNodeID(QStringLiteral("nobody"));
    // No link leads to this node, yet e-gone disappears: an end whose target is missing from the
    // index is dropped whichever node is asked for. Connections are not cleaned up that way.
    holder->RemoveConnectionsTo(nobody, f.index);
    EXPECT_EQ(exitIds(*holder), (QStringList{"e-target", "e-unrelated", "c-target", "c-case", "c-unrelated"}));

    // Links to the target go together with their exits. The comparison is exact here, unlike the
    // id lookups in the lists, so c-case with its target "TARGET" stays.
    holder->RemoveConnectionsTo(*target, f.index);
    EXPECT_EQ(exitIds(*holder), (QStringList{"e-unrelated", "c-case", "c-unrelated"}));
    EXPECT_EQ(holder->connectionEnds().count(), 1);
    EXPECT_EQ(holder->connections().count(), 2);
}

TEST(Connections, RemovingAConnectionOrEndRemovesItsExitToo)
{
    CNode n;
    const auto e = addEnd(n, QStringLiteral("e"), QStringLiteral("x"));
    // The pointer is used again after the connection has been removed, which works because the
    // node keeps removed links alive.
    CConnection *c = n.AddConnection(connection(QStringLiteral("c"), QStringLiteral("x")));
    EXPECT_TRUE(n.RemoveConnection(*c));
    EXPECT_TRUE(n.RemoveConnection(*e));
    EXPECT_TRUE(n.exits().isEmpty());
    EXPECT_TRUE(n.connections().isEmpty() && n.connectionEnds().isEmpty());
    // A connection that is not held stops at the first removal: the exit of that id stays.
    n.AddExit(CExit(c));
    EXPECT_FALSE(n.RemoveConnection(*c));
    EXPECT_EQ(n.exits().count(), 1);
}

TEST(Connections, RemoveConnectionEndKeepsTheExit)
{
    CNode n;
    const auto e = addEnd(n, QStringLiteral("e"), QStringLiteral("x"));
    // Unlike RemoveConnection, this takes the end off its list only. Code that wants the exit gone
    // too must use the other call.
    n.RemoveConnectionEnd(*e);
    n.RemoveConnectionEnd(*e); // a missing end is ignored
    EXPECT_TRUE(n.connectionEnds().isEmpty());
    EXPECT_EQ(exitIds(n), QStringList{"e"});
    EXPECT_FALSE(n.hasConnectionEnds());
}

TEST(Connections, AnEndTakesPositionAndIdentityFromItsHolder)
{
    Fixture f;
    const auto holder = f.add(QStringLiteral("assoc"));
    const auto target = f.add(QStringLiteral("cls"));
    holder->location().setX(40);
    holder->location().setY(-7);
    // A position far from the holder's, so that reading the target's location by mistake would
    // show up in the checks below.
    target->location().setX(900);
    const auto e = addEnd(*holder, QStringLiteral("e"), QStringLiteral("cls"));
    EXPECT_TRUE(e->isConnectionEnd());
    EXPECT_EQ(e->x(), 40);
    EXPECT_EQ(e->y(), -7);
    // The end answers with its holder's id and name, while its own id stays "e".
    EXPECT_EQ(e->nodeID(), u"assoc");
    EXPECT_EQ(e->nodeName(), u"ASSOC");

    // Whatever it is asked, an end removes itself from its holder.
    e->RemoveConnectionsTo(*target);
    EXPECT_FALSE(holder->connectionEnds().contains(QStringLiteral("e")));
}

TEST(Connections, AnExitStandsForOneThing)
{
    CConnection c;
    c.id = QStringLiteral("c");
    c.target = QStringLiteral("to-node");
    c.connectionType = QStringLiteral("Generalization");
    c.name = QStringLiteral("is a");
    CConnectionEnd e;
    e.setId(QStringLiteral("e"));
    e.target = QStringLiteral("to-end");
    e.endType = QStringLiteral("Association");
    e.setName(QStringLiteral("role"));

    // The exit keeps the address it is given and reads type, name, target and id from that object.
    CExit exit(&c);
    EXPECT_FALSE(exit.isEndExit());
    EXPECT_EQ(exit.connection(), &c);
    EXPECT_EQ(exit.connectionType(), u"Generalization");
    EXPECT_EQ(exit.name(), u"is a");
    EXPECT_EQ(exit.target(), u"to-node");
    EXPECT_EQ(exit.id(), u"c");

    // Setting one kind clears the other, so isEndExit and the accessors can't refer to two things
    // at once.
    exit.setConnectionEnd(&e);
    EXPECT_TRUE(exit.isEndExit());
    EXPECT_EQ(exit.connection(), nullptr);
    EXPECT_EQ(exit.id(), u"e");
    EXPECT_EQ(exit.connectionType(), u"Association");
    EXPECT_EQ(exit.name(), u"role");
    EXPECT_EQ(exit.target(), u"to-end");

    exit.setConnection(&c);
    EXPECT_EQ(exit.connectionEnd(), nullptr);
    EXPECT_EQ(exit.id(), u"c");

    // An exit that stands for nothing gives empty texts, so callers can read it without testing
    // for a link first.
    const CExit none;
    EXPECT_FALSE(none.isEndExit());
    EXPECT_TRUE(none.connectionType().isEmpty() && none.name().isEmpty() && none.target().isEmpty() && none.id().isEmpty());
}

// What a removal takes out of the lists stays readable until the node goes: an exit kept
// after its end was removed, and one a window still holds after its connection went.
TEST(Connections, RemovedConnectionsAndEndsStayReadableThroughTheirExits)
{
    CNode n;
    CConnectionEnd *e = addEnd(n, QStringLiteral("e"), QStringLiteral("far"));
    e->setName(QStringLiteral("role"));
    n.AddConnection(connection(QStringLiteral("c"), QStringLiteral("x"), QStringLiteral("Link")));
    // Fetched before the removal, because afterwards the list no longer finds it; the pointer
    // itself must stay valid.
    const CExit *held = n.exits().find(QStringLiteral("c"));
    ASSERT_TRUE(held);

    n.RemoveConnectionEnd(*e);
    n.RemoveConnection(*held->connection());
    // The two removals differ: the end's exit remains in the list, while the connection's exit
    // leaves it and is reachable only through the held pointer.
    EXPECT_EQ(exitIds(n), QStringList{"e"});
    EXPECT_EQ(n.exits().at(1)->name(), u"role");
    EXPECT_EQ(n.exits().at(1)->target(), u"far");
    EXPECT_EQ(held->connectionType(), u"Link");
    EXPECT_EQ(held->target(), u"x");
}
