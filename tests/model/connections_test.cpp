#include "model/cnode.h"

#include <gtest/gtest.h>

#include "modeltest.h"

using namespace model;
using modeltest::addEnd;
using modeltest::connection;

namespace {

struct Fixture {
    ItemIndex index;
    std::vector<NodePointer> nodes;

    NodePointer add(const QString &id)
    {
        auto n = std::make_shared<CNode>();
        n->setNodeID(id);
        n->setName(id.toUpper());
        index.add(n, id);
        nodes.push_back(n);
        return n;
    }
};

QStringList exitIds(const CNode &n)
{
    QStringList result;
    for (const auto &exit : n.exits())
        result << exit->id();
    return result;
}

} // namespace

TEST(Connections, AddConnectionAddsItsExitOnceUnderItsId)
{
    CNode n;
    addEnd(n, QStringLiteral("e1"), QStringLiteral("a"));
    addEnd(n, QStringLiteral("e2"), QStringLiteral("b"));
    n.AddConnection(connection(QStringLiteral("c1"), QStringLiteral("a")));
    n.AddConnection(connection(QStringLiteral("C1"), QStringLiteral("b"))); // key taken
    EXPECT_EQ(exitIds(n), (QStringList{"e1", "e2", "c1"}));
    EXPECT_EQ(n.connections().count(), 1);
    EXPECT_EQ(n.connections().at(1)->target, u"a");
    EXPECT_FALSE(n.exits().at(1)->connection());
    EXPECT_TRUE(n.exits().at(3)->connection());
}

TEST(Connections, RemoveConnectionsToDropsWhatLeadsThereAndEndsOfUnregisteredTargets)
{
    Fixture f;
    const auto holder = f.add(QStringLiteral("holder"));
    const auto target = f.add(QStringLiteral("target"));
    const auto unrelated = f.add(QStringLiteral("unrelated"));
    addEnd(*holder, QStringLiteral("e-target"), QStringLiteral("target"));
    addEnd(*holder, QStringLiteral("e-gone"), QStringLiteral("no-longer-registered"));
    addEnd(*holder, QStringLiteral("e-unrelated"), QStringLiteral("unrelated"));
    holder->AddConnection(connection(QStringLiteral("c-target"), QStringLiteral("target")));
    holder->AddConnection(connection(QStringLiteral("c-case"), QStringLiteral("TARGET"))); // not exactly the id
    holder->AddConnection(connection(QStringLiteral("c-unrelated"), QStringLiteral("unrelated")));

    CNode nobody;
    nobody.setNodeID(QStringLiteral("nobody"));
    holder->RemoveConnectionsTo(nobody, f.index);
    EXPECT_EQ(exitIds(*holder), (QStringList{"e-target", "e-unrelated", "c-target", "c-case", "c-unrelated"}));

    holder->RemoveConnectionsTo(*target, f.index);
    EXPECT_EQ(exitIds(*holder), (QStringList{"e-unrelated", "c-case", "c-unrelated"}));
    EXPECT_EQ(holder->connectionEnds().count(), 1);
    EXPECT_EQ(holder->connections().count(), 2);
}

TEST(Connections, RemovingAConnectionOrEndRemovesItsExitToo)
{
    CNode n;
    const auto e = addEnd(n, QStringLiteral("e"), QStringLiteral("x"));
    const auto c = connection(QStringLiteral("c"), QStringLiteral("x"));
    n.AddConnection(c);
    EXPECT_TRUE(n.RemoveConnection(*c));
    EXPECT_TRUE(n.RemoveConnection(*e));
    EXPECT_TRUE(n.exits().isEmpty());
    EXPECT_TRUE(n.connections().isEmpty() && n.connectionEnds().isEmpty());
    // A connection that is not held stops at the first removal: the exit of that id stays.
    n.exits().add(std::make_shared<CExit>(c), QStringLiteral("c"));
    EXPECT_FALSE(n.RemoveConnection(*c));
    EXPECT_EQ(n.exits().count(), 1);
}

TEST(Connections, RemoveConnectionEndKeepsTheExit)
{
    CNode n;
    const auto e = addEnd(n, QStringLiteral("e"), QStringLiteral("x"));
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
    target->location().setX(900);
    const auto e = addEnd(*holder, QStringLiteral("e"), QStringLiteral("cls"));
    EXPECT_TRUE(e->isConnectionEnd());
    EXPECT_EQ(e->x(), 40);
    EXPECT_EQ(e->y(), -7);
    EXPECT_EQ(e->nodeID(), u"assoc");
    EXPECT_EQ(e->nodeName(), u"ASSOC");

    // Whatever it is asked, an end removes itself from its holder.
    e->RemoveConnectionsTo(*target);
    EXPECT_FALSE(holder->connectionEnds().contains(QStringLiteral("e")));
}

TEST(Connections, AnExitStandsForOneThingAndKeepsItsFirstId)
{
    const auto c = connection(QStringLiteral("c"), QStringLiteral("to-node"));
    c->connectionType = QStringLiteral("Generalization");
    c->name = QStringLiteral("is a");
    auto e = std::make_shared<CConnectionEnd>();
    e->setId(QStringLiteral("e"));
    e->target = QStringLiteral("to-end");
    e->endType = QStringLiteral("Association");
    e->setName(QStringLiteral("role"));

    CExit exit(c);
    EXPECT_FALSE(exit.isEndExit());
    EXPECT_EQ(exit.connectionType(), u"Generalization");
    EXPECT_EQ(exit.name(), u"is a");
    EXPECT_EQ(exit.target(), u"to-node");
    c->id = QStringLiteral("changed");
    EXPECT_EQ(exit.id(), u"c");

    exit.setConnectionEnd(e);
    EXPECT_TRUE(exit.isEndExit());
    EXPECT_EQ(exit.connection(), nullptr);
    EXPECT_EQ(exit.id(), u"e");
    EXPECT_EQ(exit.connectionType(), u"Association");
    EXPECT_EQ(exit.name(), u"role");
    EXPECT_EQ(exit.target(), u"to-end");

    exit.setConnection(c);
    EXPECT_EQ(exit.connectionEnd(), nullptr);
    EXPECT_EQ(exit.id(), u"changed");
}

// A connection or end made together with its exit: the exit answers like one built from a
// shared pointer, holding either keeps both alive, and a copy of the exit owns its target.
TEST(CExit, MadeTogetherWithItsConnectionOrEnd)
{
    std::weak_ptr<CConnection> watched;
    CExit copy;
    {
        const auto pair = MakeConnectionWithExit();
        pair.item->id = QStringLiteral("c1");
        pair.item->target = QStringLiteral("far");
        pair.item->name = QStringLiteral("uses");
        LinkExit(pair);
        pair.item->id = QStringLiteral("renamed");
        EXPECT_EQ(pair.exit->id(), u"c1");
        EXPECT_FALSE(pair.exit->isEndExit());
        EXPECT_EQ(pair.exit->connection(), pair.item);
        EXPECT_EQ(pair.exit->heldConnection(), pair.item.get());
        EXPECT_EQ(pair.exit->connectionEnd(), nullptr);
        EXPECT_EQ(pair.exit->target(), u"far");
        EXPECT_EQ(pair.exit->name(), u"uses");
        watched = pair.item;
        copy = *pair.exit;
    }
    EXPECT_FALSE(watched.expired()); // the copy holds it
    EXPECT_EQ(copy.connection(), watched.lock());
    copy = CExit();
    EXPECT_TRUE(watched.expired());

    std::shared_ptr<CExit> kept;
    {
        const auto pair = MakeConnectionEndWithExit();
        pair.item->setId(QStringLiteral("e1"));
        pair.item->target = QStringLiteral("node");
        pair.item->endType = QStringLiteral("Association");
        LinkExit(pair);
        kept = pair.exit;
    }
    // Only the exit is left, and it still reaches its end.
    ASSERT_TRUE(kept->connectionEnd());
    EXPECT_TRUE(kept->isEndExit());
    EXPECT_EQ(kept->id(), u"e1");
    EXPECT_EQ(kept->heldConnectionEnd()->id(), u"e1");
    EXPECT_EQ(kept->connectionType(), u"Association");
    EXPECT_EQ(kept->connection(), nullptr);
    EXPECT_EQ(kept->heldConnection(), nullptr);
    kept->setConnection(nullptr);
    EXPECT_FALSE(kept->isEndExit());
    EXPECT_EQ(kept->connectionEnd(), nullptr);
}
