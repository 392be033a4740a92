/*
 * Checks how message nodes of a sequence diagram are read, placed and linked. Lifeline and time
 * are parsed from a node's name, and two passes build on them: the layout places a collaboration's
 * children and joins neighbours on one lifeline, while LinkLifelines joins each object to the
 * messages that carry its name and sorts its children by time. Small trees are built by hand, a
 * pass runs on them, and the resulting links are compared as one string.
 */
#include "analysis/layoutsequencediagramnodes.h"
#include "analysis/linklifelines.h"
#include "analysis/messagenode.h"

#include "testtree.h"

#include <gtest/gtest.h>

#include <optional>

using namespace analysistest;
using analysis::messageNodeName;
using analysis::nodeTime;

namespace {

TEST(MessageNode, LifelineNameAndTime)
{
    struct Case {
        QString name;
        QString type;
        QString lifeline;
        std::optional<qint32> time;
    };
    // Without a separator the whole name is tried as the time, so 7 is read and Customer is not.
    // With two separators the lifeline ends at the first and the time follows the last. Halves go
    // to the even neighbour, 2.5 to 2 and 3.5 to 4, and a number beyond qint32 gives no time. The
    // Class node gets 0 although its name says 3. In the last row, letter case matters for the
    // lifeline but not for the time.
    const Case cases[] = {
        {"Customer at time 3", "Message sender", "Customer", 3},
        {"Customer", "Message sender", "", std::nullopt},
        {" at time 4", "Message recipient", "", 4},
        {"7", "Message sender", "", 7},
        {"Customer at time 3", "Class", "Customer", 0},
        {"Shop at time 2.5", "Message sender", "Shop", 2},
        {"Shop at time 3.5", "Message sender", "Shop", 4},
        {"Shop at time -2", "Message recipient", "Shop", -2},
        {"Shop at time 1 at time 2", "Message recipient", "Shop", 2},
        {"Shop at time ", "Message recipient", "Shop", std::nullopt},
        {"Shop at time 99999999999", "Message recipient", "Shop", std::nullopt},
        {"Shop at time inf", "Message recipient", "Shop", std::nullopt},
        {"Shop At Time 1", "Message recipient", "", 1},
    };
    for (const Case &c : cases) {
        const auto node = makeNode("n", c.name, c.type);
        EXPECT_EQ(messageNodeName(*node), c.lifeline) << c.name.toStdString();
        EXPECT_EQ(nodeTime(*node), c.time) << c.name.toStdString();
    }
}

model::CNode *message(const QString &id, const QString &lifeline, const QString &time, bool sender)
{
    return makeNode(id, lifeline + QStringLiteral(" at time ") + time, sender ? "Message sender" : "Message recipient");
}

// Keeps the stored order, so one comparison checks kinds, targets, order and the absence of extra
// links.
QString linksOf(const model::CNode &node)
{
    QStringList links;
    for (const auto &connection : node.connections())
        links << connection->connectionType + u'>' + connection->target;
    return links.join(u' ');
}

TEST(SequenceLayout, ColumnsByLifelineRowsByTimeAndLinksAlongLifelines)
{
    CountingIds ids;
    auto collaboration = makeNode("c", "C", "Collaboration");
    auto c1s = message("c1s", "Customer", "1", true);
    auto c1r = message("c1r", "Customer", "1", false);
    auto s1 = message("s1", "Shop", "1", false);
    auto s2 = message("s2", "Shop", "2", true);
    for (const auto &n : {c1s, c1r, s1, s2})
        addChild(collaboration, n);
    analysis::LayoutSequenceDiagramNodes(*collaboration, ids);

    // Each tuple is node, column, row. The row is the time unless the node before it on the
    // lifeline has the same time: c1r follows c1s at time 1 and moves to row 2, while s1 starts a
    // new column and stays on row 1.
    const std::tuple<model::CNode *, int, int> places[] = {{c1s, 0, 1}, {c1r, 0, 2}, {s1, 1, 1}, {s2, 1, 2}};
    for (const auto &[node, column, row] : places) {
        EXPECT_TRUE(node->location().placed());
        EXPECT_EQ(node->location().x(), column) << node->id().toStdString();
        EXPECT_EQ(node->location().y(), row) << node->id().toStdString();
    }
    // Links stay inside a lifeline: c1r and s1 are neighbouring children but get none between
    // them.
    EXPECT_EQ(linksOf(*c1s), "Later>c1r");
    EXPECT_EQ(linksOf(*c1r), "Earlier>c1s");
    EXPECT_EQ(linksOf(*s1), "Later>s2");
    EXPECT_EQ(linksOf(*s2), "Earlier>s1");
    // Ids are the target's id and the tick; exits follow the connections.
    EXPECT_TRUE(c1s->connections().at(1)->id.startsWith("c1r-"));
    EXPECT_EQ(c1s->connections().at(1)->name, "Customer");
    EXPECT_EQ(c1s->exits().count(), 1);
}

TEST(SequenceLayout, ShiftComparesWithThePreviousTimeNotItsRow)
{
    CountingIds ids;
    auto collaboration = makeNode("c", "C", "Collaboration");
    for (const char *id : {"a", "b", "c"})
        addChild(collaboration, message(id, "X", "4", true));
    addChild(collaboration, message("bad", "X", "soon", true));
    addChild(collaboration, message("after", "X", "soon", true));
    addChild(collaboration, message("neg", "X", "-3", true));
    analysis::LayoutSequenceDiagramNodes(*collaboration, ids);
    QStringList rows;
    for (const auto &child : collaboration->childNodes())
        rows << QString::number(child->location().y());
    // Node b has the same time as a and moves from 4 to 5. Node c compares its 4 with b's time 4,
    // not with b's row 5, so it lands on 5 too. Unreadable and negative times end on row 0.
    EXPECT_EQ(rows.join(u' '), "4 5 5 0 0 0");
}

TEST(SequenceLayout, RelinkingASavedDiagramAddsNoSecondLinks)
{
    CountingIds ids;
    auto collaboration = makeNode("c", "C", "Collaboration");
    auto a = message("a", "X", "1", true);
    auto b = message("b", "X", "2", false);
    addChild(collaboration, a);
    addChild(collaboration, b);
    connect(a, "B", "Later"); // as read back from a saved file; ids compare without case
    analysis::LayoutSequenceDiagramNodes(*collaboration, ids);
    analysis::LayoutSequenceDiagramNodes(*collaboration, ids);
    // The stored link counts as the one to b and keeps its spelling, so only the link back from b
    // is added, once.
    EXPECT_EQ(linksOf(*a), "Later>B");
    EXPECT_EQ(linksOf(*b), "Earlier>a");
}

struct SequenceFixture {
    model::DiagramState state;
    CountingIds ids;
    model::CNode *diagram = makeNode("sd", "SD", "Sequence Diagram");
    model::CNode *customer = makeNode("customer", "Customer", "Object");
    model::CNode *shop = makeNode("shop", "Shop", "Object");
    SequenceFixture()
    {
        addChild(diagram, customer);
        addChild(diagram, shop);
        // m2 goes in before m1 so that ordering by time has something to change.
        addChild(customer, message("m2", "Customer", "2", false));
        addChild(customer, message("m1", "Customer", "1", true));
        addChild(shop, message("m3", "Shop", "1", false));
        registerTree(state, diagram);
    }
    void link()
    {
        const analysis::MessageNodeIndex messages(state.nodeRegistry);
        analysis::LinkLifelines(*diagram, messages, ids);
    }
};

TEST(LinkLifelines, LinksEachObjectToItsMessagesAndOrdersThemByTime)
{
    SequenceFixture f;
    f.link();
    // The connection type is the message's own node type. Sorting moves the children but not the
    // connections, which still list m2 first.
    EXPECT_EQ(linksOf(*f.customer), "Message recipient>m2 Message sender>m1");
    EXPECT_EQ(linksOf(*f.shop), "Message recipient>m3");
    EXPECT_EQ(childIds(*f.customer), "m1 m2");
    const auto &link = f.customer->connections().at(1)->id;
    EXPECT_TRUE(link.startsWith("customer-")) << link.toStdString();
    EXPECT_EQ(link.count(u'-'), 2);
}

TEST(LinkLifelines, LinkingTwiceDoesNotDoubleTheLinks)
{
    SequenceFixture f;
    f.link();
    f.link();
    EXPECT_EQ(f.customer->connections().count(), 2);
    EXPECT_EQ(f.customer->exits().count(), 2);
}

TEST(LinkLifelines, ObjectWithoutNameLinksToEveryNodeWithoutALifeline)
{
    SequenceFixture f;
    auto anonymous = makeNode("anon", "", "Object");
    addChild(f.diagram, anonymous);
    // The fixture registered its tree before this node existed, and the index is built from the
    // registry, so the node has to be added by hand to be found as a target.
    f.state.nodeRegistry.add(anonymous, "anon");
    f.link();
    // customer, shop, the diagram and the object itself carry no " at time ".
    QStringList targets;
    for (const auto &connection : anonymous->connections())
        targets << connection->target;
    EXPECT_EQ(targets.join(u' '), "customer shop sd anon");
}

// Returns the same tick and fraction on each call, so ids made from one object id and these two
// values would collide.
class FixedIds final : public model::IdSource
{
public:
    quint32 tickCount() override { return 5; }
    double randomFraction() override { return 0.25; }
};

TEST(LinkLifelines, RepeatedRandomPartsDoNotLoseLinks)
{
    model::DiagramState state;
    FixedIds ids;
    auto diagram = makeNode("sd", "SD", "Sequence Diagram");
    auto object = makeNode("o", "O", "Object");
    addChild(diagram, object);
    for (int i = 0; i < 5; ++i)
        addChild(object, message(QString::number(i), "O", QString::number(i), true));
    registerTree(state, diagram);
    analysis::LinkLifelines(*diagram, analysis::MessageNodeIndex(state.nodeRegistry), ids);
    EXPECT_EQ(object->connections().count(), 5);
}

} // namespace

#include "analysis/sequencelinks.h"

namespace {

TEST(LinkIds, FractionIdsReadLikeTheModelsFractionText)
{
    // 4294967295 is the largest quint32, so a tick treated as signed would show up here. Values
    // such as 1e-9 are ones that general number formatting writes with an exponent.
    for (const double fraction : {0.0, 0.25, 0.1234567, 0.99999999, 0.0000001, 0.5000001, 0.1, 1e-9}) {
        EXPECT_EQ(analysis::NumberedFractionId("obj", 4294967295u, fraction),
                  "obj-4294967295-" + model::fractionText(fraction))
            << fraction;
    }
    EXPECT_EQ(analysis::NumberedId("m7", 0), "m7-0");
}

} // namespace
