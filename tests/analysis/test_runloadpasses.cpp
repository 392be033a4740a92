#include "analysis/runloadpasses.h"

#include "testtree.h"

#include <gtest/gtest.h>

using namespace analysistest;
using model::NodePointer;

namespace {

struct Loaded {
    model::DiagramState state;
    CountingIds ids;
    void run(const NodePointer &root, bool rename = false, int family = model::UmlDiagram)
    {
        state.diagramKind = family;
        registerTree(state, root);
        analysis::RunLoadPasses(root, rename, state, ids);
    }
};

TEST(LoadPasses, RecognitionRootIsRenamedBeforeOrdering)
{
    auto root = makeNode("r", "R", "BoxAndPointer");
    addChild(root, makeNode("a", "A", "Box"));
    auto start = makeNode("b", "B", "Box");
    start->isStartingPoint = true;
    addChild(root, start);
    Loaded l;
    l.run(root, true, model::BoxAndPointerDiagram);
    EXPECT_EQ(root->nodeType(), "Box And Pointer Diagram");
    EXPECT_EQ(childIds(*root), "b a");
}

TEST(LoadPasses, NamesFlowFromRelationshipNodesToEndsAndConnections)
{
    auto root = makeNode("m", "M", "Model");
    auto a = makeNode("a", "A", "Class");
    auto b = makeNode("b", "B", "Class");
    auto association = makeNode("as", "", "Association");
    auto note = makeNode("n", "", "Note");
    for (const auto &n : {a, b, association, note})
        addChild(root, n);
    addEnd(association, "e1", "a");
    addEnd(association, "e2", "b");
    connect(note, "as", "Link");
    connect(a, "e2", "Association");
    Loaded l;
    l.run(root);
    EXPECT_EQ(association->nodeName(), "Association between A and B");
    // Pass 8 sees the name pass 7 gave.
    EXPECT_EQ(note->nodeName(), "Note Association between A and B");
    EXPECT_EQ(association->connectionEnds().find("e1")->name(), "Association with A");
    EXPECT_EQ(note->connections().at(1)->name, "Link Association between A and B");
    EXPECT_EQ(a->connections().at(1)->name, "Association with B");
}

TEST(LoadPasses, SequenceLinksAreNamedAndFiledLikeEveryConnection)
{
    auto collaboration = makeNode("c", "C", "Collaboration");
    auto first = makeNode("m1", "X at time 1", "Message sender");
    auto second = makeNode("m2", "X at time 2", "Message recipient");
    addChild(collaboration, second);
    addChild(collaboration, first);
    Loaded l;
    l.run(collaboration);
    EXPECT_EQ(childIds(*collaboration), "m1 m2");
    ASSERT_EQ(first->connections().count(), 1);
    EXPECT_EQ(first->connections().at(1)->name, "Later X at time 2");
    EXPECT_EQ(second->connections().at(1)->name, "Earlier X at time 1");
    EXPECT_EQ(first->compassID(5), "m2"); // placed by the layout, due south on its column
    EXPECT_EQ(second->compassID(1), "m1");
}

TEST(LoadPasses, UnplacedNodesGetNoDirections)
{
    auto root = makeNode("m", "M", "Model");
    auto a = makeNode("a", "A", "Class");
    auto b = makeNode("b", "B", "Class");
    addChild(root, a);
    addChild(root, b);
    place(b, 5, 5);
    connect(a, "b", "Association");
    connect(b, "a", "Association");
    Loaded l;
    l.run(root);
    for (int i = 0; i < model::CNode::kCompassCount; ++i)
        EXPECT_EQ(a->compassID(i), "");
    EXPECT_EQ(a->neighbourID(16), "");
    EXPECT_EQ(b->compassID(8), "a"); // towards (0, 0)
}

TEST(LoadPasses, ChildrenLeftOutOfAUseCaseDiagramStayIndexedNamedAndFiled)
{
    auto root = makeNode("m", "M", "Model");
    auto actor = makeNode("a", "Clerk", "Actor");
    auto association = makeNode("x", "", "Association");
    auto useCase = makeNode("u", "Withdraw", "UseCase");
    for (const auto &n : {actor, association, useCase})
        addChild(root, n);
    place(actor, 0, 0);
    place(association, 50, 0);
    addEnd(association, "e1", "a");
    addEnd(association, "e2", "u");
    connect(actor, "x", "Association");
    Loaded l;
    l.run(root);
    EXPECT_EQ(childIds(*root), "a u");
    EXPECT_EQ(root->droppedChildIDs(), QStringList{"x"});
    EXPECT_TRUE(l.state.nodeIndex.contains("x"));
    EXPECT_TRUE(l.state.nodeIndex.contains("e1"));
    EXPECT_EQ(association->nodeName(), "Association between Clerk and Withdraw");
    EXPECT_EQ(actor->compassID(3), "x");
}

TEST(LoadPasses, SequenceDiagramObjectsLinkedToTheirMessagesAndNamed)
{
    auto diagram = makeNode("sd", "SD", "Sequence Diagram");
    auto customer = makeNode("c", "Customer", "Object");
    auto shop = makeNode("s", "Shop", "Object");
    addChild(diagram, customer);
    addChild(diagram, shop);
    addChild(customer, makeNode("c2", "Customer at time 2", "Message sender"));
    addChild(customer, makeNode("c1", "Customer at time 1", "Message recipient"));
    addChild(shop, makeNode("s1", "Shop at time 1", "Message sender"));
    Loaded l;
    l.run(diagram);
    EXPECT_EQ(customer->connections().count(), 2);
    EXPECT_EQ(shop->connections().count(), 1);
    EXPECT_EQ(childIds(*customer), "c1 c2");
    EXPECT_EQ(customer->connections().at(1)->name, "Message sender Customer at time 2");
}

} // namespace
