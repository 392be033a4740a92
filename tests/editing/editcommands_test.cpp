/*
 * Applies editing commands to a small opened diagram and checks what they change, what undo brings
 * back and what redo repeats. Commands are pushed on a QUndoStack, which takes ownership and
 * performs the edit at once by calling redo. Results are read from the live nodes and their exits,
 * from the lookup tables in the diagram state, and from the text a save would write. Links can
 * remember their target, so the broadest test also compares them with fresh lookups after each
 * step.
 */
#include "editfixture.h"

#include "editing/addconnectioncommand.h"
#include "editing/annotatecommand.h"
#include "editing/deleteconnectioncommand.h"
#include "editing/deletenodecommand.h"
#include "editing/insertnodecommand.h"
#include "editing/renamenodecommand.h"
#include "model/cconnectionend.h"

#include <QRegularExpression>
#include <QUndoStack>

#include <functional>

using namespace editing;

namespace {

// Keeps the order of the exits, so comparisons with it also notice an exit that came back in
// another place.
QStringList exitNames(const model::CNode &node)
{
    QStringList names;
    for (const model::CExit *exit : node.exits())
        names << exit->name();
    return names;
}

QStringList childIds(const model::CNode &node)
{
    QStringList ids;
    for (const model::CNode *child : node.childNodes())
        ids << child->id();
    return ids;
}

// Searches by the target's id and returns the first match, or null if the node has no such
// connection. Tests that read the name straight from the result rely on the fixture having that
// link.
const model::CConnection *connectionTo(const model::CNode &node, const QString &target)
{
    for (const model::CConnection *connection : node.connections()) {
        if (connection->target == target)
            return connection;
    }
    return nullptr;
}

// Positions count from 1: for a node with three exits, 1 and 3 pick the first and the last. The
// pointers belong to the node and are meant for a command made right away.
std::vector<const model::CExit *> exitsAt(const model::CNode &node, std::initializer_list<int> positions)
{
    std::vector<const model::CExit *> exits;
    for (const int position : positions)
        exits.push_back(node.exits().at(position));
    return exits;
}

// Every link of every node the diagram owns (deleted ones too) names what a fresh lookup in
// the index names: no link remembers a target the edit took away or misses one it brought.
void expectLinksFollowTheIndex(const model::DiagramState &state)
{
    const model::ItemIndex &index = state.nodeIndex;
    for (const auto &node : state.ownedNodes()) {
        for (const model::CExit *exit : node->exits()) {
            // Null is a proper answer here. A link whose target has left the index must find null
            // too, and must then not claim to lead to a connection end.
            const model::CDiagramItem *fresh = index.find(exit->target());
            EXPECT_EQ(exit->targetItem(index), fresh) << node->id().toStdString() << " > " << exit->target().toStdString();
            EXPECT_EQ(exit->resolvedTarget(index).connectionEnd, fresh && fresh->isConnectionEnd());
        }
        for (const model::CConnectionEnd *end : node->connectionEnds())
            EXPECT_EQ(end->targetItem(index), index.find(end->target)) << end->id().toStdString();
    }
}

} // namespace

TEST(EditCommands, EveryEditIsUndoneAndRedoneExactly)
{
    // Each edit on its own diagram: what a save writes and what the window shows are as
    // before after undo, and as the edit left them after redo, with the current node too;
    // every link's remembered target follows each step.
    const struct {
        const char *name;
        // The table holds functions that make commands, not commands, because each command refers
        // to the state and nodes of a diagram that is only opened inside the loop.
        std::function<QUndoCommand *(OpenedDiagram &)> make;
    } edits[] = {
        {"rename", [](OpenedDiagram &d) { return new RenameNodeCommand(d.state, d.node("order"), "Purchase", "r"); }},
        {"annotate", [](OpenedDiagram &d) { return new AnnotateCommand(d.state, d.node("customer"), "a\r\nb", 0, "a"); }},
        {"insert",
         [](OpenedDiagram &d) { return new InsertNodeCommand(d.state, d.node("p"), "Invoice", "Class", "new-1", "i"); }},
        {"add connection",
         [](OpenedDiagram &d) {
             return new AddConnectionCommand(d.state, d.node("customer"), d.node("line"), "Association",
                                             ConnectionDirection::To, 77, "c");
         }},
        {"delete connections",
         [](OpenedDiagram &d) { return new DeleteConnectionCommand(d.state, d.node("order"), exitsAt(d.node("order"), {1, 3}), "d"); }},
        {"delete node", [](OpenedDiagram &d) { return new DeleteNodeCommand(d.state, d.node("customer"), "n"); }},
        {"delete package", [](OpenedDiagram &d) { return new DeleteNodeCommand(d.state, d.node("p"), "n"); }},
    };
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.name);
        OpenedDiagram diagram;
        // Customer is current so that the two node deletions, of customer itself and of the
        // package around it, take the current node away and have to choose another.
        diagram.state.currentNode = &diagram.node("customer");
        const QByteArray savedBefore = diagram.saved();
        const QStringList shownBefore = diagram.shown();
        expectLinksFollowTheIndex(diagram.state);
        // Declared after the diagram and so destroyed before it: the commands it owns refer to the
        // diagram's state.
        QUndoStack stack;
        stack.push(edit.make(diagram));
        // The stack drops a command that declares itself obsolete while being pushed. Without this
        // check, an edit that did nothing could leave the undo steps below with nothing to undo.
        ASSERT_EQ(stack.count(), 1);
        expectLinksFollowTheIndex(diagram.state);
        const QByteArray savedAfter = diagram.saved();
        const QStringList shownAfter = diagram.shown();
        // Kept as a pointer, so redo must make the very same node object current again, not an
        // equal copy.
        model::CNode *currentAfter = diagram.state.currentNode;
        EXPECT_NE(savedAfter, savedBefore);

        // The second round undoes an edit made by redo after an undo, which may start from other
        // remembered data than the first push did.
        for (int round = 0; round < 2; ++round) {
            stack.undo();
            EXPECT_EQ(diagram.saved(), savedBefore);
            EXPECT_EQ(diagram.shown(), shownBefore);
            EXPECT_EQ(diagram.state.currentNode, &diagram.node("customer"));
            expectLinksFollowTheIndex(diagram.state);
            stack.redo();
            EXPECT_EQ(diagram.saved(), savedAfter);
            EXPECT_EQ(diagram.shown(), shownAfter);
            EXPECT_EQ(diagram.state.currentNode, currentAfter);
            expectLinksFollowTheIndex(diagram.state);
        }

        // Saved and opened again, the edit is there as it was made.
        OpenedDiagram reopened(savedAfter);
        EXPECT_EQ(reopened.saved(), savedAfter);
    }
}

// The stack performs each command on push and then discards it if it is obsolete, so a count of 0
// means that each of these edits recognised itself as empty or not allowed.
TEST(EditCommands, EditsThatChangeNothingLeaveNoCommand)
{
    OpenedDiagram diagram;
    QUndoStack stack;
    const QByteArray before = diagram.saved();
    stack.push(new RenameNodeCommand(diagram.state, diagram.node("order"), "", "r"));
    stack.push(new RenameNodeCommand(diagram.state, diagram.node("order"), "Order", "r"));
    // The customer's note already reads "Buys things"; the added line break at the end does not
    // count as a change.
    stack.push(new AnnotateCommand(diagram.state, diagram.node("customer"), "Buys things\r\n", 0, "a"));
    // The id differs from the existing "order" only in case, and that is enough for it to be
    // taken.
    stack.push(new InsertNodeCommand(diagram.state, diagram.node("p"), "Twin", "Class", "ORDER", "i"));
    // The root holds the whole diagram and cannot be deleted.
    stack.push(new DeleteNodeCommand(diagram.state, *diagram.state.rootNode, "n"));
    stack.push(new DeleteConnectionCommand(diagram.state, diagram.node("clerk"), {}, "d"));
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(diagram.saved(), before);
}

TEST(EditCommands, RenameNamesTheConnectionsLeadingBackButNotTheRelationshipNode)
{
    OpenedDiagram diagram;
    model::CNode &order = diagram.node("order");
    // The association has no name in the file, so this one is derived from the classes it joins.
    // It must contain "Order", or finding it unchanged after the rename would prove nothing.
    const QString associationName = diagram.node("places").name();
    ASSERT_TRUE(associationName.contains("Order")) << associationName.toStdString();
    const bool explicitName = order.hasExplicitName();

    QUndoStack stack;
    stack.push(new RenameNodeCommand(diagram.state, order, "Purchase", "r"));
    EXPECT_EQ(order.nodeName(), "Purchase");
    EXPECT_EQ(order.hasExplicitName(), explicitName);
    // A connection's name is its type followed by the name of its target, so "Dependency Order"
    // becomes "Dependency Purchase".
    EXPECT_EQ(connectionTo(diagram.node("customer"), "order")->name, "Dependency Purchase");
    EXPECT_EQ(connectionTo(diagram.node("line"), "order")->name, "Association Purchase");
    EXPECT_EQ(diagram.node("places").name(), associationName);

    stack.undo();
    EXPECT_EQ(order.nodeName(), "Order");
    EXPECT_EQ(connectionTo(diagram.node("customer"), "order")->name, "Dependency Order");
}

TEST(EditCommands, InsertAppendsARegisteredLastChild)
{
    OpenedDiagram diagram;
    // The fixed source makes the id predictable: its number comes first, then the date and the
    // time, joined by dashes.
    FixedIdSource ids(4321);
    const QDateTime now(QDate(2026, 12, 21), QTime(19, 5, 7));
    const QString id = InsertNodeCommand::NewNodeId(ids, now, diagram.state.nodeIndex);
    EXPECT_EQ(id, "4321-2026-12-21-19:05:07");

    QUndoStack stack;
    // The stack owns the command once it is pushed. The pointer stays usable because nothing else
    // is pushed that could discard it.
    auto *insert = new InsertNodeCommand(diagram.state, diagram.node("p"), "Invoice", "Class", id, "i");
    stack.push(insert);
    model::CNode *invoice = insert->insertedNode();
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(childIds(diagram.node("p")).constLast(), id);
    EXPECT_EQ(invoice->parent(), &diagram.node("p"));
    EXPECT_EQ(invoice->displayName(), "Invoice: Class");
    EXPECT_TRUE(invoice->hasExplicitName());
    EXPECT_FALSE(invoice->location().placed());
    // The registry and the index are separate tables, and an inserted node has to be found in
    // both.
    EXPECT_EQ(diagram.state.nodeRegistry.find(id), invoice);
    EXPECT_EQ(diagram.state.nodeIndex.find(id), invoice);

    // The same tick, date and time again: the id gets a suffix instead of being shared.
    EXPECT_EQ(InsertNodeCommand::NewNodeId(ids, now, diagram.state.nodeIndex), id + "-2");

    // Undo must also free the id in the index, or a later insert could not use it.
    stack.undo();
    EXPECT_EQ(diagram.state.nodeIndex.find(id), nullptr);
    EXPECT_FALSE(childIds(diagram.node("p")).contains(id));
}

TEST(EditCommands, AddConnectionJoinsBothWaysWithTheTypeText)
{
    const struct {
        ConnectionDirection direction;
        QString there;
        QString back;
    } cases[] = {
        {ConnectionDirection::None, "Association - ", "Association - "},
        {ConnectionDirection::To, "Association - to", "Association - from"},
        {ConnectionDirection::From, "Association - from", "Association - to"},
    };
    // Each direction gets a diagram of its own, so the number 99 can be used again without meeting
    // an earlier connection's id.
    for (const auto &c : cases) {
        OpenedDiagram diagram;
        model::CNode &customer = diagram.node("customer");
        model::CNode &line = diagram.node("line");
        QUndoStack stack;
        stack.push(new AddConnectionCommand(diagram.state, customer, line, "Association", c.direction, 99, "c"));
        // The id of a connection is the id of its target, a dash and the given number: "line-99"
        // on customer and "customer-99" on line.
        const model::CConnection *there = customer.connections().find("line-99");
        const model::CConnection *back = line.connections().find("customer-99");
        ASSERT_TRUE(there && back);
        EXPECT_EQ(there->target, "line");
        EXPECT_EQ(there->connectionType, c.there);
        EXPECT_EQ(there->name, c.there + " Line");
        EXPECT_EQ(back->target, "customer");
        EXPECT_EQ(back->connectionType, c.back);
        EXPECT_EQ(back->name, c.back + " Customer");
        EXPECT_EQ(exitNames(customer).constLast(), there->name);
        EXPECT_TRUE(customer.CanMakeConnection(there->connectionType));
    }
    // "Association - " and the name: two spaces between the dash and the name.
    EXPECT_EQ(cases[0].there + " Line", "Association -  Line");

    // A node joined to itself gets one connection: both would have the same id.
    OpenedDiagram diagram;
    model::CNode &order = diagram.node("order");
    const int exits = order.exits().count();
    QUndoStack stack;
    // Both ways round the id would be "order-5", so the node gains one exit and not two.
    stack.push(new AddConnectionCommand(diagram.state, order, order, "Association", ConnectionDirection::None, 5, "c"));
    EXPECT_EQ(order.exits().count(), exits + 1);
}

TEST(EditCommands, DeleteConnectionRemovesTheTickedExitsAndWhatLeadsBack)
{
    OpenedDiagram diagram;
    model::CNode &order = diagram.node("order");
    // Exits of Order: Dependency to Customer, Association to the end places-order, Association to Line.
    ASSERT_EQ(order.exits().count(), 3);
    // Read before the edit, since the exit moves from position 2 to position 1 when its neighbours
    // go.
    const QString toEnd = order.exits().at(2)->name();
    QUndoStack stack;
    stack.push(new DeleteConnectionCommand(diagram.state, order, exitsAt(order, {1, 3}), "d"));
    EXPECT_EQ(exitNames(order), QStringList{toEnd});
    EXPECT_EQ(connectionTo(diagram.node("customer"), "order"), nullptr);
    EXPECT_EQ(connectionTo(diagram.node("line"), "order"), nullptr);
    // Customer loses its dependency on order but keeps its link to the association's end, which is
    // a different target.
    EXPECT_NE(connectionTo(diagram.node("customer"), "places-customer"), nullptr);

    // An exit to a connection end goes from this node only: the association keeps its end.
    stack.push(new DeleteConnectionCommand(diagram.state, order, exitsAt(order, {1}), "d"));
    EXPECT_TRUE(order.exits().isEmpty());
    EXPECT_EQ(diagram.node("places").connectionEnds().count(), 2);
}

TEST(EditCommands, DeletedNodesAreReachableNowhere)
{
    OpenedDiagram diagram;
    model::CNode &customer = diagram.node("customer");
    diagram.state.currentNode = &customer;
    QUndoStack stack;
    stack.push(new DeleteNodeCommand(diagram.state, customer, "n"));

    const model::DiagramState &state = diagram.state;
    // The current node must not stay on something deleted, so it moves to the parent, here the
    // package.
    EXPECT_EQ(state.currentNode, &diagram.node("p"));
    // The class and the association that joined it go; the other classes lose their links there.
    EXPECT_EQ(childIds(diagram.node("p")), (QStringList{"order", "line"}));
    for (const char *id : {"customer", "places", "places-customer", "places-order"}) {
        EXPECT_EQ(state.nodeIndex.find(id), nullptr) << id;
        EXPECT_EQ(state.nodeRegistry.find(id), nullptr) << id;
    }
    // Order had three exits. Those to customer and to the end places-order went with their
    // targets, which leaves the one to line.
    EXPECT_EQ(exitNames(diagram.node("order")), QStringList{"Association Line"});
    // Goes over what is still registered and makes sure that no remaining exit names an id the
    // index has lost.
    for (const model::CNode *node : state.nodeRegistry) {
        for (const model::CExit *exit : node->exits())
            EXPECT_NE(state.nodeIndex.find(exit->target()), nullptr) << exit->name().toStdString();
    }
    // Searching the saved text also catches references left behind in other elements, such as the
    // href of a connection.
    EXPECT_FALSE(diagram.saved().contains("customer"));

    stack.undo();
    // Undo brings back the same object, so the reference taken before the deletion is valid and
    // equal to the one found by id.
    EXPECT_EQ(state.nodeById("customer"), &customer);
    EXPECT_EQ(state.currentNode, &customer);
    // The order matters: customer returns to the front and places to the end, not both to the end.
    EXPECT_EQ(childIds(diagram.node("p")), (QStringList{"customer", "order", "line", "places"}));
}
