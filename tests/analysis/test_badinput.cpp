// Malformed trees never crash or hang a pass: unknown ids, missing ends, names without a
// time, cycles, self-connections and coordinates at the ends of the 16-bit range.

#include "analysis/outline.h"
#include "analysis/runloadpasses.h"

#include "testtree.h"

#include <gtest/gtest.h>

using namespace analysistest;

namespace {

// Holds what one run needs, so each tree gets a fresh state and id source. The tree is registered
// and the diagram kind set before the passes, which receive both through the state.
struct Loaded {
    model::DiagramState state;
    CountingIds ids;
    void run(model::CNode *root, int family = model::UmlDiagram)
    {
        state.diagramKind = family;
        registerTree(state, root);
        analysis::RunLoadPasses(*root, false, state, ids);
        // The outline walks the result too.
        analysis::BuildContents(*root, state.nodeIndex);
    }
};

// The ids "nobody" and "nowhere" belong to nothing in the tree, while "e1" is a connection end
// rather than a node. Names that would be built from them must stay empty.
TEST(BadInput, UnknownIdsAndMissingEndsLeaveNamesAsTheyWere)
{
    auto root = makeNode("m", "M", "Model");
    auto oneEnd = makeNode("as", "", "Association");
    auto lost = makeNode("d", "", "Dependency");
    addChild(root, oneEnd);
    addChild(root, lost);
    place(oneEnd, 10, 10);
    place(lost, 20, 20);
    addEnd(oneEnd, "e1", "nobody");
    connect(lost, "nowhere", "Dependency");
    connect(lost, "e1", "Dependency");
    Loaded l;
    l.run(root);
    EXPECT_EQ(oneEnd->nodeName(), "");
    EXPECT_EQ(oneEnd->connectionEnds().at(1)->name(), "");
    EXPECT_EQ(lost->nodeName(), "");
    EXPECT_EQ(lost->connections().at(1)->name, "");
    // An end whose target is not found is not filed in any default direction: slot 1, where exits
    // without a bearing go, stays empty.
    EXPECT_EQ(oneEnd->compassID(1), "");
    // The target that does exist is still filed although its neighbour in the list is unknown. It
    // lies up and to the left, from (20, 20) towards (10, 10).
    EXPECT_EQ(lost->compassID(8), "e1");
}

TEST(BadInput, CyclesAndSelfConnections)
{
    auto root = makeNode("m", "M", "Model");
    model::CNode *nodes[3];
    for (int i = 0; i < 3; ++i) {
        nodes[i] = makeNode(QString::number(i), QString(), "Class");
        addChild(root, nodes[i]);
        place(nodes[i], 10 * (i + 1), 10);
    }
    for (int i = 0; i < 3; ++i)
        connect(nodes[i], QString::number((i + 1) % 3), "Association");
    // Gives the first node a second connection, to itself, which is why its name below joins two
    // empty names with "and" while the others have one.
    connect(nodes[0], "0", "Association");
    // An association whose ends point at each other.
    auto loop = makeNode("loop", "", "Association");
    addChild(root, loop);
    addEnd(loop, "l1", "l2");
    addEnd(loop, "l2", "l1");
    connect(loop, "l1", "Association");
    place(loop, 5, 5);
    Loaded l;
    l.run(root);
    // Named from each other in a ring: each reads the others' names from before naming.
    EXPECT_EQ(nodes[0]->nodeName(), "Class  and ");
    EXPECT_EQ(nodes[1]->nodeName(), "Class ");
    EXPECT_EQ(nodes[2]->nodeName(), "Class ");
    // A node has no bearing to itself, so the exit lands in slot 1.
    EXPECT_EQ(nodes[0]->compassID(1), "0");
    EXPECT_EQ(loop->nodeName(), "Association between  and ");
}

TEST(BadInput, MessageNamesWithoutATime)
{
    auto collaboration = makeNode("c", "C", "Collaboration");
    // A word, nothing and a number too large for 32 bits stand where the time belongs, then an
    // empty name and one good name. Each id is the number of children added so far, "0" to "4".
    for (const char *name : {"X at time soon", "X at time", "X at time 99999999999999", "", "X at time 2"})
        addChild(collaboration, makeNode(QString::number(collaboration->childNodes().count()), name,
                                         "Message sender"));
    auto diagram = makeNode("sd", "SD", "Sequence Diagram");
    auto object = makeNode("o", "X", "Object");
    addChild(diagram, object);
    // In order of time, t3 would come before t1; the unreadable time between them is what stops
    // the sorting.
    addChild(object, makeNode("t1", "X at time 3", "Message recipient"));
    addChild(object, makeNode("t2", "X at time never", "Message recipient"));
    addChild(object, makeNode("t3", "X at time 1", "Message recipient"));
    auto root = makeNode("m", "M", "Model");
    addChild(root, collaboration);
    addChild(root, diagram);
    Loaded l;
    l.run(root);
    for (const auto &child : collaboration->childNodes())
        EXPECT_TRUE(child->location().placed());
    // The object's messages keep the order the stopped time ordering left.
    EXPECT_EQ(childIds(*object), "t1 t2 t3");
}

TEST(BadInput, CoordinatesAtTheEndsOfTheSixteenBitRange)
{
    auto root = makeNode("m", "M", "Model");
    auto west = makeNode("w", "W", "Class");
    auto east = makeNode("e", "E", "Class");
    addChild(root, west);
    addChild(root, east);
    // The two nodes are 65535 apart on both axes, twice what a signed 16-bit number can hold.
    west->location().setX(-32768);
    west->location().setY(-32768);
    east->location().setX(32767);
    east->location().setY(32767);
    connect(west, "e", "Association");
    connect(east, "w", "Association");
    auto collaboration = makeNode("c", "C", "Collaboration");
    addChild(root, collaboration);
    // Both messages have the largest 32-bit time, so a step beyond it or a scaling of it would
    // overflow.
    addChild(collaboration, makeNode("late", "X at time 2147483647", "Message sender"));
    addChild(collaboration, makeNode("later", "X at time 2147483647", "Message recipient"));
    Loaded l;
    l.run(root);
    // The differences overflow 16 bits: the bearing fails and the exit is filed north.
    EXPECT_EQ(west->compassID(1), "e");
    EXPECT_EQ(east->neighbourID(2), "w");
    // Positions count from 1, so this is "later". Its y has to stop at the largest 16-bit value
    // instead of wrapping round.
    EXPECT_EQ(collaboration->childNodes().at(2)->location().y(), 32767);
}

TEST(BadInput, EmptyRootRepeatedIdsAndDeepNesting)
{
    // A node without type, name or children. Its type comes out as " Diagram" because the suffix
    // is added to an empty string.
    Loaded empty;
    model::CNode *nothing = empty.state.createNode();
    analysis::RunLoadPasses(*nothing, true, empty.state, empty.ids);
    EXPECT_EQ(nothing->nodeType(), " Diagram");

    auto root = makeNode("m", "M", "State Machine");
    addChild(root, makeNode("p", "", "Pseudostate"));
    model::CNode *parent = makeNode("deep", "Deep", "CompositeState");
    addChild(root, parent);
    // Each level holds another composite state and a final state, 3000 levels deep, so passes and
    // outline must cope with that depth without running out of stack.
    for (int depth = 0; depth < 3000; ++depth) {
        auto child = makeNode(QStringLiteral("n%1").arg(depth), "", "CompositeState");
        addChild(parent, child);
        addChild(parent, makeNode(QStringLiteral("f%1").arg(depth), "", "FinalState"));
        parent = child;
    }
    addChild(root, makeNode("P", "", "Pseudostate")); // same id as "p" but for case
    Loaded l;
    l.run(root);
    // Of the two nodes whose ids differ only in case, the first one stays.
    EXPECT_EQ(childIds(*root), "p deep");
}

} // namespace
