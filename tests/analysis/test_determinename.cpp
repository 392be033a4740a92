/*
 * Checks the names that are worked out for nodes, connection ends and connections from their type
 * and from what they point at. The fixture keeps one root, tests add nodes below it, and each
 * target id is looked up in an index built from that tree. A rule that cannot find an id it needs
 * must leave the existing name as it was. The result is written into the object passed in, so the
 * tests call DetermineName first and read the name afterwards.
 */
#include "analysis/determinename.h"

#include "testtree.h"

#include <gtest/gtest.h>

using namespace analysistest;
using analysis::DetermineName;

namespace {

class Naming : public testing::Test
{
protected:
    model::CNode *root = makeNode("root", "Root", "Model");
    // Built anew from the tree on each call, so nodes added since the last call can be found. An
    // index kept from earlier would not list them.
    model::ItemIndex index() const { return root->allNodes(); }
    model::CNode *add(const QString &id, const QString &name, const QString &type)
    {
        auto node = makeNode(id, name, type);
        addChild(root, node);
        return node;
    }
    // Reads nodeName() and not the explicit name, because a computed name does not count as an
    // explicit one.
    QString nameOf(model::CNode *node)
    {
        DetermineName(*node, index());
        return node->nodeName();
    }
};

TEST_F(Naming, NodeRulesInOrder)
{
    // These four serve only as targets: the names expected below are put together from their
    // names, not from their ids.
    add("shape", "Shape", "Class");
    add("circle", "Circle", "Class");
    add("order", "Order", "Class");
    add("invoice", "Invoice", "Class");

    EXPECT_EQ(nameOf(add("p", "", "Pseudostate")), "Start state");
    // A start state that already has a name keeps it; the fixed text is only for the unnamed one.
    EXPECT_EQ(nameOf(add("p2", "Begin", "Pseudostate")), "Begin");
    EXPECT_EQ(nameOf(add("f", "", "FinalState")), "Final state");

    auto association = add("as", "", "Association");
    addEnd(association, "e1", "order");
    addEnd(association, "e2", "invoice");
    EXPECT_EQ(nameOf(association), "Association between Order and Invoice");

    // Any node holding ends is named like an association, and the ends rule comes first.
    auto classWithEnds = add("cw", "", "Class");
    addEnd(classWithEnds, "e3", "shape");
    addEnd(classWithEnds, "e4", "circle");
    connect(classWithEnds, "order", "Dependency");
    EXPECT_EQ(nameOf(classWithEnds), "Association between Shape and Circle");

    auto generalization = add("g", "", "Generalization");
    // The connection type "Generalization of" marks the general side and the other connection
    // supplies the special one. The second node below has them in reverse order, so the roles
    // cannot come from the position.
    connect(generalization, "shape", "Generalization of");
    connect(generalization, "circle", "Specialization");
    EXPECT_EQ(nameOf(generalization), "Generalization of Shape by Circle");
    auto swapped = add("g2", "", "Generalization");
    connect(swapped, "shape", "Other");
    connect(swapped, "circle", "Generalization of");
    EXPECT_EQ(nameOf(swapped), "Generalization of Circle by Shape");

    auto dependency = add("d", "", "Dependency");
    connect(dependency, "order", "Association");
    connect(dependency, "invoice", "Association");
    // A third connection shows that only the first two targets go into the name. With a single
    // one, as for the note further down, the name is just type and target.
    connect(dependency, "shape", "Association");
    EXPECT_EQ(nameOf(dependency), "Dependency Order and Invoice");

    auto note = add("n", "", "Note");
    connect(note, "order", "Link");
    EXPECT_EQ(nameOf(note), "Note Order");

    // With no ends and no connections, type and id are all that is left to build a name from.
    EXPECT_EQ(nameOf(add("42", "", "Comment")), "Comment 42");
}

// In each case the type selects a rule that needs more than the node offers: a second end, a
// second connection or a target that exists. The name stays empty instead of falling back to type
// and id, as it does for an unnamed Comment.
TEST_F(Naming, NodeRuleThatLacksAnIdChangesNothingAndTriesNoOtherRule)
{
    add("order", "Order", "Class");
    auto oneEnd = add("as", "", "Association");
    addEnd(oneEnd, "e1", "order");
    EXPECT_EQ(nameOf(oneEnd), "");

    auto lonelyGeneralization = add("g", "", "Generalization");
    connect(lonelyGeneralization, "order", "Generalization of");
    EXPECT_EQ(nameOf(lonelyGeneralization), "");

    auto unknownTarget = add("d", "", "Dependency");
    connect(unknownTarget, "order", "Association");
    connect(unknownTarget, "missing", "Association");
    EXPECT_EQ(nameOf(unknownTarget), "");

    // A dependency without any connection has nothing to compute from, so the given name must
    // survive.
    auto named = add("x", "Kept", "Dependency");
    EXPECT_EQ(nameOf(named), "Kept");
}

TEST_F(Naming, ComputedNamesLeaveTheNodeWithoutAnExplicitName)
{
    auto comment = add("7", "", "Comment");
    DetermineName(*comment, index());
    EXPECT_FALSE(comment->hasExplicitName());
}

TEST_F(Naming, EndNames)
{
    add("withdraw", "Withdraw", "UseCase");
    add("clerk", "Clerk", "Actor");
    add("order", "Order", "Class");
    auto actor = add("a", "A", "Actor");
    auto useCase = add("u", "U", "UseCase");
    auto association = add("as", "", "Association");

    struct Case {
        model::CNode *holder;
        QString target;
        QString direction;
        QString name;
    };
    // The wording depends on holder and target together. An actor towards a use case "uses" it, a
    // use case towards an actor is "used by" it, and other pairs get the association form, where
    // only the direction "to" changes "with" into "to".
    const Case cases[] = {
        {actor, "withdraw", "", "Uses Withdraw"},
        {useCase, "clerk", "", "Used by Clerk"},
        {association, "order", "both", "Association with Order"},
        {association, "order", "", "Association with Order"},
        {association, "order", "to", "Association to Order"},
        // an actor's end towards a class is not a use-case link
        {actor, "order", "", "Association with Order"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Ends pile up on the shared holders from case to case, so each needs an id of its own; a
        // repeated one would be ambiguous in the index.
        auto end = addEnd(c.holder, QStringLiteral("end%1").arg(++n), c.target, c.direction);
        DetermineName(*end, index());
        EXPECT_EQ(end->name(), c.name);
    }
}

TEST_F(Naming, EndTowardsAnotherEndUsesTheGeneralForm)
{
    auto as1 = add("as1", "", "Association");
    auto far = addEnd(as1, "far", "x");
    // Set by hand because DetermineName is not run on this end, and its own target "x" does not
    // exist.
    far->setName("FarEnd");
    auto actor = add("a", "A", "Actor");
    // The holder is an actor, but the target is an end and not a use case, so the "Uses" form does
    // not apply.
    auto end = addEnd(actor, "e", "far");
    DetermineName(*end, index());
    EXPECT_EQ(end->name(), "Association with FarEnd");

    auto unknown = addEnd(actor, "e2", "missing");
    unknown->setName("Before");
    DetermineName(*unknown, index());
    EXPECT_EQ(unknown->name(), "Before");
}

TEST_F(Naming, ConnectionNames)
{
    add("order", "Order", "Class");
    add("gen", "", "Generalization");
    auto association = add("as", "", "Association");
    auto end = addEnd(association, "e1", "order");
    end->setName("Association with Order");
    auto holder = add("h", "H", "Class");

    auto toClass = connect(holder, "order", "Association");
    auto toGeneralization = connect(holder, "gen", "Generalization of");
    auto toEnd = connect(holder, "e1", "Association");
    auto toNothing = connect(holder, "missing", "Association");
    toNothing->name = "Previous";
    toClass->name = "Overwritten";
    // Taken once, after all nodes and ends are in place; the loop changes only connection names,
    // so one index serves every connection.
    const auto idx = index();
    for (const auto &connection : holder->connections())
        DetermineName(*connection, *holder, idx);
    EXPECT_EQ(toClass->name, "Association Order");
    // The target has no name, and the result is the type alone, without a trailing blank.
    EXPECT_EQ(toGeneralization->name, "Generalization of");
    // For a target that is an end, the end's name replaces the whole text; the connection type is
    // not put in front.
    EXPECT_EQ(toEnd->name, "Association with Order");
    // An unknown target keeps the old name, whereas the resolved connection above has its old name
    // replaced.
    EXPECT_EQ(toNothing->name, "Previous");
}

} // namespace
