/*
 * Checks how a node's children are put into reading order. The kind of diagram is decided first,
 * from the node's type, the family and the first child, and that kind selects the ordering rule:
 * actors before use cases, states from start to final, boxes from a starting point, or messages by
 * lifeline and time. Each ordering test builds a small tree, lets OrderChildren change it in
 * place, and compares the child ids as one string. Children that a use case diagram has no room
 * for must turn up in the node's list of dropped ids.
 */
#include "analysis/childordering.h"

#include "testtree.h"

#include <gtest/gtest.h>

using namespace analysistest;
using analysis::DiagramKindOf;
using analysis::OrderChildren;

namespace {

// The id of each child doubles as its name, so the expected strings in the tests can be read
// directly against the list passed in.
model::CNode *diagramWith(const QString &type, std::initializer_list<std::pair<const char *, const char *>> children)
{
    auto diagram = makeNode("d", "D", type);
    for (const auto &[id, childType] : children)
        addChild(diagram, makeNode(id, id, childType));
    return diagram;
}

// The table pins which input wins. A Collaboration is a sequence diagram even in the box and
// pointer family, and that family in turn outranks an Actor as first child. Type names must match
// exactly: "UseCase" as first child is recognised, "Use Case" with a blank gives no kind.
TEST(DiagramKind, DecidedByTypeFamilyAndFirstChild)
{
    struct Case {
        QString type;
        QString firstChild;
        int family;
        QString kind;
    };
    const Case cases[] = {
        {"Collaboration", "Actor", model::BoxAndPointerDiagram, "Sequence Diagram"},
        {"Model", "Actor", model::BoxAndPointerDiagram, "Box and Pointer Diagram"},
        {"Model", "Actor", model::UmlDiagram, "Use Case Diagram"},
        {"Model", "UseCase", model::OtherDiagram, "Use Case Diagram"},
        {"Model", "Use Case", model::UmlDiagram, ""},
        {"State Machine", "SimpleState", model::UmlDiagram, "State Diagram"},
        {"State Machine", "CompositeState", model::UmlDiagram, "State Diagram"},
        {"Model", "Class", model::UmlDiagram, ""},
        // without children the node's own type decides
        {"Pseudostate", "", model::UmlDiagram, "State Diagram"},
        {"Actor", "", model::UmlDiagram, "Use Case Diagram"},
    };
    for (const Case &c : cases) {
        auto node = makeNode("n", "N", c.type);
        // An empty firstChild means that the node gets no child at all, not a child with an empty
        // type.
        if (!c.firstChild.isEmpty())
            addChild(node, makeNode("c", "C", c.firstChild));
        EXPECT_EQ(DiagramKindOf(*node, c.family), c.kind) << c.type.toStdString() << " / " << c.firstChild.toStdString();
    }
}

TEST(ChildOrdering, UseCaseDiagramKeepsActorsThenUseCasesAndRecordsTheRest)
{
    // The leading Actor makes this a use case diagram. A and B close up in document order and U
    // follows them; N is dropped like the association X because its type is spelled with a blank.
    auto diagram = diagramWith("Model", {{"A", "Actor"}, {"X", "Association"}, {"U", "UseCase"}, {"B", "Actor"},
                                         {"N", "Use Case"}});
    OrderChildren(*diagram, model::UmlDiagram);
    EXPECT_EQ(childIds(*diagram), "A B U");
    EXPECT_EQ(diagram->droppedChildIDs(), QStringList({"X", "N"}));
}

TEST(ChildOrdering, StateMachineFromStartToFinalWithCompositeStatesOrderedInside)
{
    // The children are listed out of order on purpose: F comes first but has to end up behind
    // every state that leads on, and P has to move from third place to the front.
    auto machine = diagramWith("State Machine", {{"F", "FinalState"}, {"S1", "SimpleState"}, {"P", "Pseudostate"},
                                                 {"S2", "SimpleState"}, {"C", "CompositeState"}, {"S3", "SimpleState"}});
    // S2 has no exit of its own, yet it is expected right behind S1, whose transition targets it,
    // and not among the last states F and S3.
    connect(machine->childNodes().find("S1"), "S2", "Transition target");
    connect(machine->childNodes().find("S3"), "S2", "Association"); // only exit is not a transition: a last state
    connect(machine->childNodes().find("C"), "F", "Transition target");
    auto composite = machine->childNodes().find("C");
    addChild(composite, makeNode("CF", "CF", "FinalState"));
    addChild(composite, makeNode("CP", "CP", "Pseudostate"));
    // A composite state holding a single child is ordered as well (a list of one).
    auto inner = makeNode("I", "I", "CompositeState");
    addChild(composite, inner);

    OrderChildren(*machine, model::UmlDiagram);
    // F and S3 both count as last states and keep their document order, so S3 ends up behind the
    // final state.
    EXPECT_EQ(childIds(*machine), "P S1 S2 C F S3");
    EXPECT_EQ(childIds(*composite), "CP I CF");
    EXPECT_TRUE(machine->droppedChildIDs().isEmpty());
}

TEST(ChildOrdering, StateRecursionOrdersAUseCaseChildAndRecordsItsDrops)
{
    // S is only a simple state, but its first child is an Actor, so its children are ordered by
    // the use case rule when the recursion reaches it. The dropped note is recorded on S, the node
    // that lost it, not on the machine.
    auto machine = diagramWith("State Machine", {{"P", "Pseudostate"}, {"S", "SimpleState"}});
    auto s = machine->childNodes().find("S");
    addChild(s, makeNode("a", "a", "Actor"));
    addChild(s, makeNode("note", "note", "Comment"));
    OrderChildren(*machine, model::UmlDiagram);
    EXPECT_EQ(childIds(*s), "a");
    EXPECT_EQ(s->droppedChildIDs(), QStringList({"note"}));
}

TEST(ChildOrdering, BoxAndPointerStartsAtTheFirstStartingPoint)
{
    auto diagram = diagramWith("Box And Pointer Diagram", {{"A", "Box"}, {"B", "Box"}, {"C", "Box"}, {"D", "Box"}});
    // With two starting points only the first in document order moves to the front. D keeps its
    // place behind C, and A and C keep their relative order.
    diagram->childNodes().find("B")->isStartingPoint = true;
    diagram->childNodes().find("D")->isStartingPoint = true;
    OrderChildren(*diagram, model::BoxAndPointerDiagram);
    EXPECT_EQ(childIds(*diagram), "B A C D");

    auto none = diagramWith("Box And Pointer Diagram", {{"A", "Box"}, {"B", "Box"}});
    OrderChildren(*none, model::BoxAndPointerDiagram);
    EXPECT_EQ(childIds(*none), "A B");
}

TEST(ChildOrdering, OneChildAndNoKindAreLeftAlone)
{
    auto single = diagramWith("Model", {{"X", "Association"}});
    OrderChildren(*single, model::UmlDiagram);
    EXPECT_EQ(childIds(*single), "X");

    // Class as first child gives no kind in the UML family, so B stays before A: there is no
    // fallback to sorting by id or name.
    auto classes = diagramWith("Model", {{"B", "Class"}, {"A", "Class"}});
    OrderChildren(*classes, model::UmlDiagram);
    EXPECT_EQ(childIds(*classes), "B A");
}

// Lifeline and time exist only inside the node's name, as in "Obj1 at time 2", so the ordering has
// to read them from there. The time is passed as text so that a test can also supply one that is
// not a number.
model::CNode *message(const QString &id, const QString &lifeline, const QString &time, bool sender)
{
    return makeNode(id, lifeline + QStringLiteral(" at time ") + time, sender ? "Message sender" : "Message recipient");
}

TEST(ChildOrdering, CollaborationInTimeOrderGroupedByLifelineSendersFirst)
{
    auto collaboration = makeNode("c", "C", "Collaboration");
    addChild(collaboration, message("a", "Obj1", "2", true));
    addChild(collaboration, message("b", "Obj2", "1", false));
    addChild(collaboration, message("c1", "Obj1", "1", true));
    addChild(collaboration, message("d", "Obj2", "2", false));
    OrderChildren(*collaboration, model::UmlDiagram);
    // By time the order is b, c1, a, d, with ties in document order. Lifelines are then grouped by
    // first appearance in that order, so Obj2 (b, d) comes before Obj1 (c1, a) although Obj1 is
    // first both in the document and by name.
    EXPECT_EQ(childIds(*collaboration), "b d c1 a");

    auto pair = makeNode("p", "P", "Collaboration");
    addChild(pair, message("r", "X", "3", false));
    addChild(pair, message("s", "X", "3", true));
    OrderChildren(*pair, model::UmlDiagram);
    EXPECT_EQ(childIds(*pair), "s r");
}

TEST(ChildOrdering, CollaborationRecipientMovesBehindEveryFollowerOfItsLifelineAndTime)
{
    auto collaboration = makeNode("c", "C", "Collaboration");
    // One exchange with the next child would leave r between s1 and s2. It has to go on past s2
    // and stop at "later", which shares the lifeline but not the time.
    addChild(collaboration, message("r", "X", "1", false));
    addChild(collaboration, message("s1", "X", "1", true));
    addChild(collaboration, message("s2", "X", "1", true));
    addChild(collaboration, message("later", "X", "2", true));
    OrderChildren(*collaboration, model::UmlDiagram);
    EXPECT_EQ(childIds(*collaboration), "s1 s2 r later");
}

TEST(ChildOrdering, CollaborationWithUnreadableTimes)
{
    auto collaboration = makeNode("c", "C", "Collaboration");
    addChild(collaboration, message("r", "X", "1", false));
    addChild(collaboration, message("s", "X", "1", true));
    addChild(collaboration, message("bad", "X", "soon", true));
    // Negative times place this pair ahead of the unreadable child, which counts as 0, while the
    // pair at time 1 sorts behind it. That gives one pair on each side of the place where the pass
    // ends.
    addChild(collaboration, message("r0", "X", "-2", false));
    addChild(collaboration, message("s0", "X", "-2", true));
    OrderChildren(*collaboration, model::UmlDiagram);
    // The unreadable child sorts as time 0. The sender-first pass swaps the pair before it
    // and ends there, so the pair at time 1 keeps its recipient first.
    EXPECT_EQ(childIds(*collaboration), "s0 r0 bad r s");
}

} // namespace
