/*
 * Runs the load passes over trees built by hand or generated from a seed, then checks the order,
 * names, positions and directions the nodes are left with. A test builds its tree first and hands
 * the root to Loaded::run, which registers the nodes and starts the passes; these change the nodes
 * in place, so the same pointers are read afterwards. The passes depend on each other's results:
 * links added by the layout are named and filed later, and names given by pass 7 are read by pass
 * 8. Connections name their targets by id, so the index decides which node a link leads to.
 */
#include "analysis/runloadpasses.h"

#include "testtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

using namespace analysistest;

namespace {

// Holds the state and the id source for one run, so that each test starts with fresh ones. The
// tree has to be complete before run is called, because registration comes first and the passes
// work from what it put into the state.
struct Loaded {
    model::DiagramState state;
    CountingIds ids;
    void run(model::CNode *root, bool rename = false, int family = model::UmlDiagram)
    {
        // The kind is set before the passes start; with rename on, as in the box and pointer test,
        // the root's type comes out changed as well.
        state.diagramKind = family;
        registerTree(state, root);
        analysis::RunLoadPasses(*root, rename, state, ids);
    }
};

TEST(LoadPasses, RecognitionRootIsRenamedBeforeOrdering)
{
    auto root = makeNode("r", "R", "BoxAndPointer");
    addChild(root, makeNode("a", "A", "Box"));
    auto start = makeNode("b", "B", "Box");
    // The starting point is added second on purpose: only a reordering can give b before a.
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
    // The note's link targets the association node, which has no name yet. Both the note and this
    // link can be named properly only once pass 7 has named the association from its two ends.
    connect(note, "as", "Link");
    // A's link goes to the end at B's side, not to B itself, and so takes the name of that end,
    // Association with B.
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
    // The later message is added first, so the order m1 m2 below comes from the times in the names
    // and not from the document.
    addChild(collaboration, second);
    addChild(collaboration, first);
    Loaded l;
    l.run(collaboration);
    EXPECT_EQ(childIds(*collaboration), "m1 m2");
    ASSERT_EQ(first->connections().count(), 1);
    // Connections are counted from 1 here: with a single one, at(1) is the one. Its name is the
    // word Later followed by the name of the node it leads to.
    EXPECT_EQ(first->connections().at(1)->name, "Later X at time 2");
    EXPECT_EQ(second->connections().at(1)->name, "Earlier X at time 1");
    EXPECT_EQ(first->compassID(5), "m2"); // placed by the layout, due south on its column
    // Both nodes share a column and their y is their time, so m1 at y 1 lies north of m2 at y 2:
    // direction 1 one way and 5 the other.
    EXPECT_EQ(second->compassID(1), "m1");
}

// Passes 7 and 8 name an item built from another's name after that one, whatever the
// order of the document; items built from each other in a ring read each other's names
// from before the pass. The same names come out of the diagram in either order.
TEST(LoadPasses, NamesBuiltFromOtherNamesDoNotDependOnTheOrderOfTheDocument)
{
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "in order");
        auto root = makeNode("m", "M", "Model");
        auto a = makeNode("a", "A", "Class");
        auto b = makeNode("b", "B", "Class");
        // Relationship nodes, named by pass 7: a chain and a ring.
        auto base = makeNode("x1", "", "Association");
        auto fromBase = makeNode("x2", "", "Association");
        auto ring1 = makeNode("x3", "", "Association");
        auto ring2 = makeNode("x4", "", "Association");
        // Named by pass 8: a chain through an unnamed start state, and a ring.
        auto start = makeNode("s", "", "Pseudostate");
        auto fromStart = makeNode("p1", "", "Note");
        auto fromNote = makeNode("p2", "", "Note");
        auto loop1 = makeNode("p3", "", "Note");
        auto loop2 = makeNode("p4", "", "Note");
        std::vector<model::CNode *> children{a, b, base, fromBase, ring1, ring2, start, fromStart, fromNote, loop1, loop2};
        if (reversed)
            std::reverse(children.begin(), children.end());
        for (model::CNode *child : children)
            addChild(root, child);
        addEnd(base, "e1", "a");
        addEnd(base, "e2", "b");
        addEnd(fromBase, "e3", "x1");
        addEnd(fromBase, "e4", "a");
        addEnd(ring1, "e5", "x4");
        addEnd(ring1, "e6", "a");
        addEnd(ring2, "e7", "x3");
        addEnd(ring2, "e8", "b");
        connect(fromNote, "p1", "Link");
        connect(fromStart, "s", "Link");
        connect(loop1, "p4", "Link");
        connect(loop2, "p3", "Link");
        Loaded l;
        l.run(root);
        EXPECT_EQ(base->nodeName(), "Association between A and B");
        EXPECT_EQ(fromBase->nodeName(), "Association between Association between A and B and A");
        // The two spaces are intended. The first end of x3 leads to x4, whose name was still empty
        // before the pass, so nothing stands between the words; x4 reads x3 in the same way.
        EXPECT_EQ(ring1->nodeName(), "Association between  and A");
        EXPECT_EQ(ring2->nodeName(), "Association between  and B");
        EXPECT_EQ(start->nodeName(), "Start state");
        EXPECT_EQ(fromStart->nodeName(), "Note Start state");
        // The word Note comes twice because p2 puts its own type before the finished name of p1,
        // which already begins with it.
        EXPECT_EQ(fromNote->nodeName(), "Note Note Start state");
        // The trailing space belongs to the expected name: the type and a space, then the empty
        // name p4 had before the pass.
        EXPECT_EQ(loop1->nodeName(), "Note ");
        EXPECT_EQ(loop2->nodeName(), "Note ");
        EXPECT_EQ(base->connectionEnds().find("e1")->name(), "Association with A");
        EXPECT_EQ(fromBase->connectionEnds().find("e3")->name(), "Association with Association between A and B");
    }
}

// The index and the registry keep the first node of a repeated id: a link made to the
// second is named and filed from the first, and the second, unregistered, gets nothing.
TEST(LoadPasses, SequenceLinkToARepeatedIdLeadsWhereTheIndexSays)
{
    auto root = makeNode("r", "R", "Model");
    // This class takes the id m2 before the message does, because it is added to the root ahead of
    // the collaboration. The index therefore leads from m2 to this class.
    auto other = makeNode("m2", "Other", "Class");
    place(other, 40, 0);
    auto collaboration = makeNode("c", "C", "Collaboration");
    auto first = makeNode("m1", "X at time 1", "Message sender");
    auto second = makeNode("m2", "X at time 2", "Message recipient");
    addChild(root, other);
    addChild(root, collaboration);
    addChild(collaboration, first);
    addChild(collaboration, second);
    Loaded l;
    l.run(root);
    ASSERT_EQ(first->connections().count(), 1);
    EXPECT_EQ(first->connections().at(1)->name, "Later Other");
    // The layout puts the first message at (0, 1), so the class lies 40 to the right and only 1
    // up, which counts as east. The message with the same id would have been due south.
    EXPECT_EQ(first->compassID(3), "m2"); // east, towards the class at (40, 0)
    ASSERT_EQ(second->connections().count(), 1);
    EXPECT_EQ(second->connections().at(1)->name, "X"); // the layout's name, never replaced
    EXPECT_EQ(second->neighbourID(16), "");
}

// A tree put together by hand may hold a node in one list while it names another parent:
// every registered node still has its connections named, once.
TEST(LoadPasses, NodesWhoseParentIsNotTheirListHolderAreStillNamed)
{
    auto root = makeNode("r", "R", "Model");
    auto collaboration = makeNode("c", "C", "Collaboration");
    auto message = makeNode("m1", "X at time 1", "Message sender");
    auto stray = makeNode("s", "S", "Class"); // in the root's list, parent the collaboration
    auto orphan = makeNode("o", "O", "Class"); // in the collaboration's list, no parent
    addChild(root, collaboration);
    addChild(collaboration, message);
    // AddChild files the node in the list only, and the parent is set separately on the next line.
    // Naming that went by parents alone, or by the parent's own list, could pass over such a node.
    root->AddChild(stray);
    stray->setParent(collaboration);
    collaboration->AddChild(orphan);
    connect(stray, "m1", "Message");
    connect(orphan, "m1", "Message");
    Loaded l;
    l.run(root);
    // A link's name is its type, a space and the target's name, here the message both strays point
    // at.
    EXPECT_EQ(stray->connections().at(1)->name, "Message X at time 1");
    EXPECT_EQ(orphan->connections().at(1)->name, "Message X at time 1");
}

TEST(LoadPasses, UnplacedNodesGetNoDirections)
{
    auto root = makeNode("m", "M", "Model");
    auto a = makeNode("a", "A", "Class");
    auto b = makeNode("b", "B", "Class");
    addChild(root, a);
    addChild(root, b);
    // Only b is given a place. The links run both ways, so the test can tell a node that has no
    // place from one whose neighbour has none.
    place(b, 5, 5);
    connect(a, "b", "Association");
    connect(b, "a", "Association");
    Loaded l;
    l.run(root);
    for (int i = 0; i < model::CNode::kCompassCount; ++i)
        EXPECT_EQ(a->compassID(i), "");
    EXPECT_EQ(a->neighbourID(16), "");
    // The unplaced a is still a valid target and counts as lying at (0, 0), which is up and to the
    // left of (5, 5), hence 8.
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
    // The actor links to the association node, which is about to leave the root's children. The
    // link keeps its direction only because the index still holds that node.
    connect(actor, "x", "Association");
    Loaded l;
    l.run(root);
    EXPECT_EQ(childIds(*root), "a u");
    // The id of a child taken out of the list is recorded on the parent, so it can still be told
    // what the diagram left out.
    EXPECT_EQ(root->droppedChildIDs(), QStringList{"x"});
    EXPECT_TRUE(l.state.nodeIndex.contains("x"));
    EXPECT_TRUE(l.state.nodeIndex.contains("e1"));
    EXPECT_EQ(association->nodeName(), "Association between Clerk and Withdraw");
    // The association was placed at (50, 0), due east of the actor at (0, 0).
    EXPECT_EQ(actor->compassID(3), "x");
}

TEST(LoadPasses, SequenceDiagramObjectsLinkedToTheirMessagesAndNamed)
{
    auto diagram = makeNode("sd", "SD", "Sequence Diagram");
    auto customer = makeNode("c", "Customer", "Object");
    auto shop = makeNode("s", "Shop", "Object");
    addChild(diagram, customer);
    addChild(diagram, shop);
    // The message at time 2 is added before the one at time 1, so that the order of the links and
    // the order of the children can be told apart below.
    addChild(customer, makeNode("c2", "Customer at time 2", "Message sender"));
    addChild(customer, makeNode("c1", "Customer at time 1", "Message recipient"));
    addChild(shop, makeNode("s1", "Shop at time 1", "Message sender"));
    Loaded l;
    l.run(diagram);
    EXPECT_EQ(customer->connections().count(), 2);
    EXPECT_EQ(shop->connections().count(), 1);
    EXPECT_EQ(childIds(*customer), "c1 c2");
    // The first link leads to c2, the message added first, although the children are now sorted as
    // c1 c2: links keep the order of the document. The link's type is the message's own type, and
    // it begins the name.
    EXPECT_EQ(customer->connections().at(1)->name, "Message sender Customer at time 2");
}

// Thousands of message nodes, shuffled in time, over a few lifelines: every node must end
// as the rules give it when the nodes are taken one by one.
TEST(LoadPasses, LargeCollaborationsAreLaidOutLinkedNamedAndFiledNodeByNode)
{
    constexpr int kCollaborations = 3;
    constexpr int kMessages = 4000;
    constexpr int kLifelines = 7;
    auto model = makeNode("model", "Model", "Model");
    std::vector<model::CNode *> collaborations;
    // The fixed seed repeats the same tree on each run with one standard library. How std::shuffle
    // uses the generator is left to the library, so the checks below work from the resulting nodes
    // and not from a fixed list.
    std::mt19937 random(7);
    for (int c = 0; c < kCollaborations; ++c) {
        auto collaboration = makeNode(QStringLiteral("k%1").arg(c), QStringLiteral("C%1").arg(c), "Collaboration");
        addChild(model, collaboration);
        collaborations.push_back(collaboration);
        std::vector<int> times(kMessages);
        // Times run from 1 to 4000 without repeats within a collaboration, so time order has no
        // ties and the neighbours of a node on its lifeline are certain.
        std::iota(times.begin(), times.end(), 1);
        std::shuffle(times.begin(), times.end(), random);
        for (int i = 0; i < kMessages; ++i) {
            const QString name =
                QStringLiteral("L%1 at time %2").arg(int(random() % kLifelines)).arg(times[size_t(i)]);
            addChild(collaboration, makeNode(QStringLiteral("k%1m%2").arg(c).arg(i), name,
                                             i % 2 ? "Message recipient" : "Message sender"));
        }
    }
    Loaded l;
    l.run(model);

    for (const auto &collaboration : collaborations) {
        // Times are all different: each lifeline's nodes in time order, lifelines in the
        // order their earliest nodes come.
        const auto &children = collaboration->childNodes().entries();
        ASSERT_EQ(children.size(), size_t(kMessages));
        QStringList lifelines;
        // For a name such as L3 at time 17 this gives L3, and timeOf below gives 17, the text
        // after the last space.
        const auto lifelineOf = [](const model::CNode &n) { return n.nodeName().section(" at time ", 0, 0); };
        const auto timeOf = [](const model::CNode &n) { return n.nodeName().section(' ', -1).toInt(); };
        for (size_t i = 0; i < children.size(); ++i) {
            const model::CNode &node = *children[i].item;
            const QString lifeline = lifelineOf(node);
            if (!lifelines.contains(lifeline))
                lifelines << lifeline;
            // A neighbour counts only if it is next in the list and on the same lifeline; the
            // first node of a lifeline has none before it and the last none after. If a lifeline
            // were split into two runs, the node at the break would have a link that is not
            // expected here, and the test would fail.
            const model::CNode *before =
                i > 0 && lifelineOf(*children[i - 1].item) == lifeline ? children[i - 1].item : nullptr;
            const model::CNode *after = i + 1 < children.size() && lifelineOf(*children[i + 1].item) == lifeline
                ? children[i + 1].item
                : nullptr;
            if (before) {
                ASSERT_LT(timeOf(*before), timeOf(node)) << node.id().toStdString();
            }
            // The column is the number of the lifeline in the order met while walking the
            // children, and the row is the time itself, so the second lifeline's message at time
            // 17 stands at (1, 17).
            ASSERT_EQ(node.location().x(), lifelines.indexOf(lifeline)) << node.id().toStdString();
            ASSERT_EQ(node.location().y(), timeOf(node)) << node.id().toStdString();
            QStringList expected;
            if (before)
                expected << "Earlier " + before->nodeName();
            if (after)
                expected << "Later " + after->nodeName();
            QStringList names;
            for (const auto &connection : node.connections())
                names << connection->name;
            // The order matters as well: the link to the earlier node comes before the one to the
            // later node.
            ASSERT_EQ(names, expected) << node.id().toStdString();
            ASSERT_EQ(node.exits().count(), expected.size());
            // Along a lifeline: the earlier node due north, the later one due south.
            ASSERT_EQ(node.compassID(1), before ? before->id() : QString()) << node.id().toStdString();
            ASSERT_EQ(node.compassID(5), after ? after->id() : QString()) << node.id().toStdString();
        }
        EXPECT_EQ(lifelines.size(), kLifelines);
    }
}

TEST(LoadPasses, ManyObjectsEachGetOneLinkPerMessageAndTheirChildrenInTimeOrder)
{
    constexpr int kObjects = 40;
    constexpr int kPerObject = 150;
    auto diagram = makeNode("sd", "SD", "Sequence Diagram");
    std::mt19937 random(11);
    std::vector<model::CNode *> objects;
    for (int o = 0; o < kObjects; ++o) {
        auto object = makeNode(QStringLiteral("o%1").arg(o), QStringLiteral("Object %1").arg(o), "Object");
        addChild(diagram, object);
        objects.push_back(object);
        for (int i = 0; i < kPerObject; ++i) {
            // Times are drawn from 0 to 999 and may repeat among the 150 messages of an object,
            // unlike in the collaboration test.
            addChild(object, makeNode(QStringLiteral("o%1m%2").arg(o).arg(i),
                                      QStringLiteral("Object %1 at time %2").arg(o).arg(int(random() % 1000)),
                                      i % 2 ? "Message recipient" : "Message sender"));
        }
    }
    Loaded l;
    l.run(diagram);
    for (const auto &object : objects) {
        ASSERT_EQ(object->connections().count(), kPerObject) << object->id().toStdString();
        ASSERT_EQ(object->exits().count(), kPerObject);
        // Starts below 0, the lowest time that can be drawn. The comparison in the loop allows
        // equal times because two messages may share one.
        int previous = -1;
        for (const auto &child : object->childNodes()) {
            const int time = child->nodeName().section(' ', -1).toInt();
            ASSERT_LE(previous, time) << child->id().toStdString();
            previous = time;
        }
        // Each link goes to one of the object's own messages and carries its type.
        for (const auto &connection : object->connections()) {
            const auto target = object->childNodes().find(connection->target);
            ASSERT_TRUE(target) << connection->target.toStdString();
            ASSERT_EQ(connection->connectionType, target->nodeType());
            // The hyphen is part of the check: without it, an id made for o10 would also pass as
            // one of o1.
            ASSERT_TRUE(connection->id.startsWith(object->id() + '-'));
        }
    }
}

} // namespace

// Many relationship nodes and a note, once with every item named from classes only and
// once with every tenth association joining the association before it: each must end with
// the name naming one by one gives.
TEST(LoadPasses, ManyRelationshipsAreNamedAsOneByOne)
{
    constexpr int kClasses = 500;
    constexpr int kAssociations = 3000;
    for (const bool chained : {false, true}) {
        SCOPED_TRACE(chained ? "chained" : "from classes only");
        auto root = makeNode("m", "M", "Model");
        std::mt19937 random(7);
        std::uniform_int_distribution<int> anyClass(0, kClasses - 1);
        for (int c = 0; c < kClasses; ++c)
            addChild(root, makeNode(QStringLiteral("c%1").arg(c), QStringLiteral("C%1").arg(c), "Class"));
        std::vector<model::CNode *> associations;
        std::vector<std::pair<int, int>> ends; // class numbers; -1: the association before
        for (int i = 0; i < kAssociations; ++i) {
            auto association = makeNode(QStringLiteral("a%1").arg(i), "", "Association");
            // Picks 10, 20 and so on up to 2990. The association before, such as 9 for 10, is
            // never one of these, so a chain is two long at most.
            const bool fromBefore = chained && i > 0 && i % 10 == 0;
            // The first end draws no number when it joins the association before, so the two
            // rounds use different classes from there on; that is why the numbers are kept in
            // ends.
            const int first = fromBefore ? -1 : anyClass(random);
            const int second = anyClass(random);
            addEnd(association, QStringLiteral("a%1e1").arg(i),
                   first < 0 ? QStringLiteral("a%1").arg(i - 1) : QStringLiteral("c%1").arg(first));
            addEnd(association, QStringLiteral("a%1e2").arg(i), QStringLiteral("c%1").arg(second));
            ends.push_back({first, second});
            addChild(root, association);
            associations.push_back(association);
        }
        auto note = makeNode("n", "", "Note");
        // Association 5 is not a multiple of 10 and so is named from classes in both rounds. The
        // note is added last and must still read the name pass 7 gives.
        connect(note, "a5", "Link");
        addChild(root, note);
        Loaded l;
        l.run(root);
        for (int i = 0; i < kAssociations; ++i) {
            const auto [firstClass, secondClass] = ends[size_t(i)];
            // The name of the association before can serve as the expected text because the
            // previous turn of this loop has already checked it, and a failed ASSERT_EQ would have
            // ended the test there.
            const QString first = firstClass < 0 ? associations[size_t(i - 1)]->nodeName()
                                                 : QStringLiteral("C%1").arg(firstClass);
            const auto &association = *associations[size_t(i)];
            const QString expected = QStringLiteral("Association between %1 and C%2").arg(first).arg(secondClass);
            ASSERT_EQ(association.nodeName(), expected) << i;
            // Ends are named in pass 8 from their targets' names as pass 7 left them.
            ASSERT_EQ(association.connectionEnds().at(1)->name(), QStringLiteral("Association with ") + first) << i;
        }
        EXPECT_EQ(note->nodeName(), QStringLiteral("Note ") + associations[5]->nodeName());
    }
}
