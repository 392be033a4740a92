// The orientation aids' computations: what a diagram holds, where a node stands, what lies
// around it and how two nodes are connected.
#include "analysis/connectionpath.h"
#include "analysis/diagramsummary.h"
#include "analysis/neighbourlist.h"
#include "analysis/nodeplace.h"
#include "analysis/spatialrelations.h"

#include "testtree.h"

#include <gtest/gtest.h>

using namespace analysistest;

namespace {

QString counts(const QList<analysis::TypeCount> &list)
{
    QStringList parts;
    for (const analysis::TypeCount &entry : list)
        parts << entry.type + u' ' + QString::number(entry.count);
    return parts.join(QStringLiteral(", "));
}

/// Online Shop (Model) > Orders (Class Diagram) > Customer, Order, Line (Class), a Note and a
/// Sales package with one class; Customer and Order point at each other with one association.
struct Shop {
    model::CNode *shop = makeNode("shop", "Online Shop", "Model");
    model::CNode *orders = makeNode("orders", "Orders", "Class Diagram");
    model::CNode *customer = makeNode("customer", "Customer", "Class");
    model::CNode *order = makeNode("order", "Order", "Class");
    model::CNode *line = makeNode("line", "Order Line", "Class");
    model::CNode *note = makeNode("note", "Remember", "Note");
    model::CNode *sales = makeNode("sales", "Sales", "Package");
    model::CNode *invoice = makeNode("invoice", "Invoice", "Class");
    model::ItemIndex index;

    Shop()
    {
        addChild(shop, orders);
        for (model::CNode *child : {customer, order, line, note, sales})
            addChild(orders, child);
        addChild(sales, invoice);
        connect(customer, "order", "Association");
        connect(order, "customer", "Association");
        connect(order, "line", "Composition");
        connect(line, "order", "Generalization");
        connect(invoice, "order", "Dependency");
        index = shop->allNodes();
    }
};

TEST(DiagramSummary, CountsNodesAndRelationshipsByTypeOncePerLink)
{
    Shop s;
    const analysis::DiagramSummary orders = analysis::SummariseDiagram(*s.orders);
    EXPECT_EQ(orders.diagram, s.orders);
    EXPECT_EQ(counts(orders.nodes), "Class 4, Note 1, Package 1");
    // The association held from both sides is one relationship; the generalization back along
    // the composition is a link of its own.
    EXPECT_EQ(counts(orders.connections), "Association 1, Composition 1, Generalization 1, Dependency 1");

    const analysis::DiagramSummary model = analysis::SummariseDiagram(*s.shop);
    EXPECT_EQ(counts(model.nodes), "Class Diagram 1, Class 4, Note 1, Package 1");
    EXPECT_TRUE(analysis::SummariseDiagram(*s.invoice).nodes.isEmpty());
}

TEST(DiagramSummary, CountsEachRelationshipOnceByKindWhateverItsEndsAreCalled)
{
    // A model as the conversion of a UML tool's file has it: the diagram's view of a class
    // with its Definition and the class's link back to the view, associations named by their
    // roles from each side, and a generalization with the specialization back.
    model::CNode *model = makeNode("m", "Shop", "Model");
    model::CNode *diagram = makeNode("d", "Orders", "Class Diagram");
    model::CNode *view = makeNode("d/c", "Customer", "Class");
    model::CNode *customer = makeNode("c", "Customer", "Class");
    model::CNode *order = makeNode("o", "Order", "Class");
    model::CNode *rush = makeNode("r", "Rush Order", "Class");
    addChild(model, diagram);
    addChild(diagram, view);
    for (model::CNode *child : {customer, order, rush})
        addChild(model, child);
    connect(view, "c", "Definition");
    connect(customer, "d/c", "Shown on Orders as");
    connect(customer, "o", "Association as buyer [1] with orders [*]");
    connect(order, "c", "Association as orders [*] with buyer [1]");
    // A second association between the same two classes, and one held from one side only.
    connect(customer, "o", "Association with");
    connect(order, "c", "Association with");
    connect(rush, "c", "Association to buyer [1]");
    connect(order, "r", "Specialization");
    connect(rush, "o", "Generalization");
    EXPECT_EQ(counts(analysis::SummariseDiagram(*model).connections), "Definition 1, Association 3, Generalization 1");
}

TEST(DiagramSummary, ALinkBackIsMatchedWhateverTheLetterCaseOfItsTarget)
{
    model::CNode *diagram = makeNode("d", "Orders", "Class Diagram");
    model::CNode *customer = makeNode("Customer", "Customer", "Class");
    model::CNode *order = makeNode("order", "Order", "Class");
    addChild(diagram, customer);
    addChild(diagram, order);
    connect(customer, "ORDER", "Association");
    connect(order, "customer", "Association");
    connect(order, "CUSTOMER", "Specialization");
    connect(customer, "Order", "Generalization");
    EXPECT_EQ(counts(analysis::SummariseDiagram(*diagram).connections), "Association 1, Generalization 1");
}

TEST(DiagramSummary, LeavesOutDerivedLinksAndFindsTheEnclosingDiagram)
{
    Shop s;
    connect(s.note, "customer", "Later")->derived = true;
    EXPECT_EQ(counts(analysis::SummariseDiagram(*s.orders).connections),
              "Association 1, Composition 1, Generalization 1, Dependency 1");

    EXPECT_EQ(&analysis::EnclosingDiagram(*s.invoice), s.orders);
    EXPECT_EQ(&analysis::EnclosingDiagram(*s.orders), s.orders);
    EXPECT_EQ(&analysis::EnclosingDiagram(*s.shop), s.shop);
    // Outside any diagram: the root of the tree.
    model::CNode *top = makeNode("top", "Top", "Package");
    model::CNode *inner = makeNode("inner", "Inner", "Class");
    addChild(top, inner);
    EXPECT_EQ(&analysis::EnclosingDiagram(*inner), top);
}

TEST(NodePlace, GivesThePathUpAndThePlaceAmongTheShownSiblings)
{
    Shop s;
    const auto showAll = [](const model::CNode &) { return true; };
    const analysis::NodePlace order = analysis::PlaceOfNode(*s.order, showAll);
    ASSERT_EQ(order.path.size(), 3u);
    EXPECT_EQ(order.path[0], s.order);
    EXPECT_EQ(order.path[1], s.orders);
    EXPECT_EQ(order.path[2], s.shop);
    EXPECT_EQ(order.position, 2);
    EXPECT_EQ(order.siblings, 5);
    EXPECT_EQ(order.children, 0);
    EXPECT_EQ(order.connections, 2);

    // Notes and packages hidden: the node counts itself even when its own type is hidden.
    const auto classesOnly = [](const model::CNode &n) { return n.nodeType() == u"Class"; };
    const analysis::NodePlace note = analysis::PlaceOfNode(*s.note, classesOnly);
    EXPECT_EQ(note.position, 4);
    EXPECT_EQ(note.siblings, 4);
    EXPECT_EQ(analysis::PlaceOfNode(*s.orders, classesOnly).children, 3);

    const analysis::NodePlace root = analysis::PlaceOfNode(*s.shop, showAll);
    EXPECT_EQ(root.path.size(), 1u);
    EXPECT_EQ(root.position, 1);
    EXPECT_EQ(root.siblings, 1);
    EXPECT_EQ(root.children, 1);
}

/// A hub at (100, 100) with spokes placed around it.
struct Hub {
    model::DiagramState state;
    model::CNode *root = makeNode("root", "Root", "Class Diagram");
    model::CNode *hub = add("hub", 100, 100);

    model::CNode *add(const QString &id, int x, int y)
    {
        model::CNode *node = makeNode(id, id, "Class");
        place(node, x, y);
        addChild(root, node);
        return node;
    }
    model::CNode *spoke(const QString &id, int x, int y)
    {
        model::CNode *node = add(id, x, y);
        connect(hub, id, "Association");
        return node;
    }
    std::vector<analysis::Neighbour> neighbours()
    {
        state.nodeIndex = root->allNodes();
        analysis::CalculateDirections(*hub, state.nodeIndex);
        return analysis::NeighboursOf(*hub, state.nodeIndex);
    }
};

TEST(NeighbourList, ListsByCompassDirectionThenNearestFirstAsTheKeypadFilesThem)
{
    Hub h;
    h.spoke("farEast", 400, 100);
    h.spoke("south", 100, 150);
    h.spoke("nearEast", 150, 100);
    h.spoke("north", 100, 50);
    h.spoke("northWest", 50, 50);
    connect(h.hub, "nearEast", "Dependency"); // a second link to the same node: listed once
    h.add("unlinked", 110, 100);              // near but not connected: never a neighbour
    const auto list = h.neighbours();

    QStringList got;
    for (const analysis::Neighbour &n : list)
        got << n.id + u'@' + QString::number(n.direction) + u'/' + QString::number(n.distance);
    EXPECT_EQ(got.join(u' '), "north@1/50 nearEast@3/50 farEast@3/300 south@5/50 northWest@8/70.7107");
    // Where a direction holds one neighbour, it is the one the keypad goes to.
    for (const analysis::Neighbour &n : list) {
        if (n.direction != 3) {
            EXPECT_EQ(h.hub->compassID(n.direction), n.id);
        }
        EXPECT_EQ(n.shown->id(), n.id);
    }
}

TEST(NeighbourList, AnUnplacedNodeHasNoneAndTheScaleIsTheMedianLinkLength)
{
    Hub h;
    h.spoke("a", 110, 100);
    h.spoke("b", 100, 130);
    h.spoke("c", 100, 400);
    EXPECT_EQ(h.neighbours().size(), 3u);
    EXPECT_DOUBLE_EQ(analysis::LinkLengthScale(*h.hub, h.state.nodeIndex), 30);

    model::CNode *loose = makeNode("loose", "Loose", "Class");
    addChild(h.root, loose);
    connect(loose, "a", "Association");
    h.state.nodeIndex = h.root->allNodes();
    EXPECT_TRUE(analysis::NeighboursOf(*loose, h.state.nodeIndex).empty());

    model::CNode *alone = makeNode("alone", "Alone", "Class");
    EXPECT_EQ(analysis::LinkLengthScale(*alone, h.state.nodeIndex), 0);
}

QString pathText(const std::vector<analysis::PathStep> &path)
{
    QStringList parts;
    for (const analysis::PathStep &step : path)
        parts << (step.connectionType.isEmpty() ? QString() : step.connectionType + QStringLiteral(" > ")) + step.node->id();
    return parts.join(QStringLiteral(" > "));
}

TEST(ConnectionPath, TheShorterOfTwoRoutesWins)
{
    // customer -> order -> line directly, and customer -> cart -> basket -> line the long way;
    // the long way comes first in the exits, so a depth-first walk would take it.
    model::CNode *root = makeNode("root", "Root", "Class Diagram");
    QHash<QString, model::CNode *> n;
    for (const char *id : {"customer", "cart", "basket", "order", "line", "island"}) {
        n[id] = makeNode(id, id, "Class");
        addChild(root, n[id]);
    }
    connect(n["customer"], "cart", "Association");
    connect(n["cart"], "basket", "Aggregation");
    connect(n["basket"], "line", "Association");
    connect(n["customer"], "order", "Association");
    connect(n["order"], "line", "Composition");
    connect(n["line"], "customer", "Dependency"); // a cycle back
    connect(n["order"], "ghost", "Association");  // a target that does not exist
    const model::ItemIndex index = root->allNodes();

    EXPECT_EQ(pathText(analysis::ShortestPath(*n["customer"], *n["line"], index)),
              "customer > Association > order > Composition > line");
    EXPECT_EQ(pathText(analysis::ShortestPath(*n["customer"], *n["customer"], index)), "customer");
    // Exits lead one way: the island is reached from nobody, and reaches nobody.
    EXPECT_TRUE(analysis::ShortestPath(*n["customer"], *n["island"], index).empty());
    EXPECT_TRUE(analysis::ShortestPath(*n["island"], *n["customer"], index).empty());
}

TEST(ConnectionPath, AnEndLeadsToTheNodeItNames)
{
    // Customer's link to the association's end at Order's side, and the association node's
    // own ends, each lead to the class at that end.
    model::CNode *root = makeNode("root", "Root", "Class Diagram");
    model::CNode *customer = makeNode("customer", "Customer", "Class");
    model::CNode *order = makeNode("order", "Order", "Class");
    model::CNode *places = makeNode("places", "places", "Association");
    for (model::CNode *child : {customer, order, places})
        addChild(root, child);
    addEnd(places, "places-customer", "customer");
    addEnd(places, "places-order", "order");
    connect(customer, "places-order", "Association");
    const model::ItemIndex index = root->allNodes();

    EXPECT_EQ(pathText(analysis::ShortestPath(*customer, *order, index)), "customer > Association > order");
    EXPECT_EQ(pathText(analysis::ShortestPath(*places, *order, index)), "places > Association > order");
}

} // namespace
