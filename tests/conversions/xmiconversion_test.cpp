// The shipped XMI stylesheets on small files written in the style of each tool family: every
// element kind becomes the nodes the loader and the reader expect, and reads naturally once the
// load passes have named it.

#include "analysis/outline.h"
#include "openedxmi.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

using namespace xmitest;

TEST(XmiConversion, ClassModelWithAttributesAndLayout)
{
    for (const bool relationshipNodes : {true, false}) {
        SCOPED_TRACE(relationshipNodes ? "relationships as nodes" : "direct connections");
        const auto opened = open("umbrello-class.xmi", relationshipNodes);
        ASSERT_TRUE(opened->root);
        expectConsistentIds(*opened);
        EXPECT_EQ(opened->root->nodeType(), QStringLiteral("Model"));
        EXPECT_EQ(opened->root->nodeName(), QStringLiteral("Shop model"));

        const auto customer = opened->node(QStringLiteral("c-customer"));
        ASSERT_TRUE(customer);
        EXPECT_EQ(customer->nodeType(), QStringLiteral("Class"));
        EXPECT_EQ(customer->parent()->nodeName(), QStringLiteral("Logical View"));
        EXPECT_EQ(customer->parent()->nodeType(), QStringLiteral("Package"));
        EXPECT_EQ(attributeDescriptions(*customer),
                  (QStringList{"Stereotype: entity", "private Attribute name : String = \"\"",
                               "public  Operation getName(String format): String"}));
        EXPECT_EQ(customer->annotation(), QStringLiteral("Buys things\r\noften\r\n"));

        // The diagram comes first in its package; its views carry the element's name and the centre of its box.
        const auto diagram = opened->node(QStringLiteral("dg-class"));
        ASSERT_TRUE(diagram);
        EXPECT_EQ(diagram->nodeType(), QStringLiteral("Class Diagram"));
        EXPECT_EQ(customer->parent()->childNodes().at(1), diagram);
        const auto view = opened->node(QStringLiteral("dg-class/c-customer"));
        ASSERT_TRUE(view);
        EXPECT_EQ(view->nodeName(), QStringLiteral("Customer"));
        // A view does not repeat the features: it leads to the definition that holds them.
        EXPECT_EQ(attributeDescriptions(*view), QStringList{"Stereotype: entity"});
        EXPECT_EQ(opened->connectionNames(QStringLiteral("dg-class/c-customer")).first(), QStringLiteral("Definition Customer"));
        EXPECT_EQ(view->location().x(), 140);
        EXPECT_EQ(view->location().y(), 120);
        EXPECT_EQ(opened->node(QStringLiteral("dg-class/c-premium"))->location().y(), 321); // 300.5 + 20.5
        // The second box of Customer on the same diagram is not a second node with the same id.
        EXPECT_EQ(opened->values(QStringLiteral("//node[@id='dg-class/c-customer']")).size(), 1);
        // The order box lies east of the customer box: the keypad finds it through the relationship.
        EXPECT_FALSE(view->compassID(3).isEmpty());
        EXPECT_TRUE(opened->connectionNames(QStringLiteral("c-customer")).contains(QStringLiteral("Shown on Shop classes as Customer")));

        if (relationshipNodes) {
            // One node per relationship; the customer's link names the far end of the association.
            EXPECT_EQ(opened->values(QStringLiteral("//node[@id='as-places']/connectionEnd/@multiplicity")),
                      (QStringList{"1", "0..*"}));
            EXPECT_EQ(opened->node(QStringLiteral("as-places"))->nodeName(), QStringLiteral("Association between Customer and Order"));
            EXPECT_EQ(opened->node(QStringLiteral("g-premium"))->nodeName(),
                      QStringLiteral("Generalization of Customer by PremiumCustomer"));
            EXPECT_EQ(opened->node(QStringLiteral("d-bills"))->nodeName(), QStringLiteral("Dependency Order and Invoice"));
            EXPECT_EQ(opened->connectionNames(QStringLiteral("c-customer")).mid(0, 2),
                      (QStringList{"Association to Order", "Specialization PremiumCustomer"}));
            EXPECT_EQ(opened->connectionNames(QStringLiteral("c-order")).first(), QStringLiteral("Association from Customer"));
            EXPECT_EQ(opened->values(QStringLiteral("//node[@id='as-places']/attribute/@name")), QStringList{"Role orders of Order"});
            // Relationship views join the views, not the model elements, and lie between them.
            EXPECT_EQ(opened->values(QStringLiteral("//node[@id='dg-class/as-places']/connectionEnd/@href")),
                      (QStringList{"dg-class/c-customer", "dg-class/c-order"}));
            EXPECT_EQ(opened->node(QStringLiteral("dg-class/as-places"))->location().x(), 235);
        } else {
            EXPECT_TRUE(opened->values(QStringLiteral("//node[@relationshipNode]")).isEmpty());
            EXPECT_TRUE(opened->values(QStringLiteral("//direct")).isEmpty());
            EXPECT_EQ(opened->connectionNames(QStringLiteral("c-customer")).mid(0, 2),
                      (QStringList{"Association [1] to orders [0..*] Order", "Specialization PremiumCustomer"}));
            EXPECT_EQ(opened->connectionNames(QStringLiteral("c-premium")).first(), QStringLiteral("Generalization Customer"));
            EXPECT_EQ(opened->connectionNames(QStringLiteral("c-invoice")), QStringList{"Dependency from Order"});
            EXPECT_EQ(opened->connectionNames(QStringLiteral("dg-class/c-order")), (QStringList{"Definition Order", "Association as orders [0..*] from [1] Customer"}));
        }
        // The note anchored on the diagram links to the class it is anchored to.
        EXPECT_EQ(opened->connectionNames(QStringLiteral("dg-class/n-1")), QStringList{"Anchor Customer"});
    }
}

TEST(XmiConversion, UseCasesStatesAndCollaborations)
{
    const auto opened = open("argouml-behaviour.xmi", true);
    ASSERT_TRUE(opened->root);
    expectConsistentIds(*opened);

    // Actors and use cases come last under the model, so ordering keeps every other child.
    QStringList rootTypes;
    for (const auto &child : opened->root->childNodes())
        rootTypes << child->nodeType();
    EXPECT_EQ(rootTypes.last(), QStringLiteral("UseCase"));
    EXPECT_TRUE(rootTypes.contains(QStringLiteral("State Machine")));
    EXPECT_TRUE(rootTypes.contains(QStringLiteral("Collaboration")));

    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='AS1']/connectionEnd/@multiplicity")), (QStringList{"1", "*"}));
    EXPECT_EQ(opened->connectionNames(QStringLiteral("A1")).first(), QStringLiteral("Association with Withdraw"));
    EXPECT_EQ(opened->connectionNames(QStringLiteral("U1")).first(), QStringLiteral("Association with Clerk"));
    EXPECT_EQ(opened->node(QStringLiteral("I1"))->nodeName(), QStringLiteral("Include Withdraw and Authenticate"));
    EXPECT_EQ(opened->node(QStringLiteral("X1"))->nodeName(), QStringLiteral("Extend Print receipt and Withdraw"));
    EXPECT_EQ(opened->node(QStringLiteral("G1"))->nodeName(), QStringLiteral("Generalization of Clerk by Manager"));
    EXPECT_EQ(opened->node(QStringLiteral("U1"))->annotation(), QStringLiteral("Cash only\r\n"));

    // The top state is only the machine's frame; states are ordered start, middle, final.
    const auto machine = opened->node(QStringLiteral("SM1"));
    ASSERT_TRUE(machine);
    QStringList states;
    for (const auto &state : machine->childNodes())
        states << state->nodeName() + QLatin1Char('/') + state->nodeType();
    EXPECT_EQ(states, (QStringList{"Start state/Pseudostate", "Open/SimpleState", "Choice of Account states/Choice", "Final state/FinalState"}));
    const auto open = opened->node(QStringLiteral("S2"));
    EXPECT_EQ(opened->connectionNames(QStringLiteral("S2")),
              (QStringList{"Transition source Start state", "Transition target Final state"}));
    EXPECT_EQ(attributeDescriptions(*open), (QStringList{"entry / notify", "Transition close [balance = 0] to Final state"}));
    EXPECT_TRUE(open->isFirstState() == false && open->isLastState() == false);

    // Each message is a sender and a recipient on the two lifelines, at the message's place in time.
    const auto collaboration = opened->node(QStringLiteral("CO"));
    ASSERT_TRUE(collaboration);
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='CO']/node[@type='Message sender']/@name")),
              (QStringList{"Customer at time 1", "ATM at time 2"}));
    EXPECT_EQ(opened->connectionNames(QStringLiteral("MS1/sender")).first(), QStringLiteral("Sends insert card to ATM at time 1"));
    EXPECT_TRUE(opened->node(QStringLiteral("MS2/recipient"))->location().placed());
    // A comment on a message annotates the message's sending end, which is a node.
    EXPECT_EQ(opened->connectionNames(QStringLiteral("CM2")), QStringList{"Annotates Customer at time 1"});
    EXPECT_EQ(opened->node(QStringLiteral("MS1/sender"))->annotation(), QStringLiteral("Card first\r\n"));
}

TEST(XmiConversion, GeometryStringsStubsAndTaggedDocumentation)
{
    const auto opened = open("ea-class.xmi", true);
    ASSERT_TRUE(opened->root);
    expectConsistentIds(*opened);
    EXPECT_FALSE(opened->node(QStringLiteral("EAID_ROOT"))) << "the exporter's root class is left out";

    const auto point = opened->node(QStringLiteral("EAID_P"));
    ASSERT_TRUE(point);
    EXPECT_EQ(point->annotation(), QStringLiteral("A place\r\nin space\r\n"));
    EXPECT_EQ(attributeDescriptions(*point), (QStringList{"Stereotype: FeatureType", "public Attribute x : Real = 0"}));
    EXPECT_EQ(opened->node(QStringLiteral("EAID_C"))->annotation(), QStringLiteral("Curves are open\r\n"));

    // Ends without ids get ids of their own; the realization is told by its tagged value.
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='EAID_AS']/connectionEnd/@id")), (QStringList{"EAID_AS/end1", "EAID_AS/end2"}));
    EXPECT_EQ(opened->node(QStringLiteral("EAID_R"))->nodeType(), QStringLiteral("Realization"));
    // A generalization to an element outside the export still reaches it.
    EXPECT_EQ(opened->node(QStringLiteral("EAID_X"))->parent()->nodeType(), QStringLiteral("Package"));
    EXPECT_EQ(opened->node(QStringLiteral("EAID_G"))->nodeName(), QStringLiteral("Generalization of Geometry root by Curve"));

    // The diagram sits in the package it belongs to; Left/Top/Right/Bottom give the box's centre.
    const auto view = opened->node(QStringLiteral("EAID_D/EAID_P"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parent()->parent()->id(), QStringLiteral("EAPK_1"));
    EXPECT_EQ(view->location().x(), 60);
    EXPECT_EQ(view->location().y(), 40);
    EXPECT_EQ(opened->node(QStringLiteral("EAID_D/EAID_X"))->location().y(), 140);
}

TEST(XmiConversion, ViewsOfEveryLayoutForm)
{
    struct Case {
        const char *fixture;
        const char *viewId;
        int x;
        int y;
        const char *diagramType;
    };
    const Case cases[] = {
        {"magicdraw-class.xmi", "mdD/mdA", 400, 150, "Class Diagram"},      // x, y, w, h
        {"poseidon-interchange.xmi", "PD/PC", 140, 75, "Class Diagram"},     // relative to the containing node
        {"argouml-project.uml", "pgml-1/P1", 116, 72, "Class Diagram"},      // Fig...[x, y, w, h] beside the XMI
        {"umbrello-flat.xmi", "1/2", 90, 80, "Class Diagram"},               // the oldest flat form
        {"umbrello-behaviour.xmi", "dg-state/sw-1", 130, 10, "State Diagram"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto opened = open(c.fixture, true);
        ASSERT_TRUE(opened->root);
        expectConsistentIds(*opened);
        const auto view = opened->node(QLatin1String(c.viewId));
        ASSERT_TRUE(view);
        EXPECT_EQ(view->location().x(), c.x);
        EXPECT_EQ(view->location().y(), c.y);
        EXPECT_EQ(view->parent()->nodeType(), QLatin1String(c.diagramType));
    }

    const auto magicDraw = open("magicdraw-class.xmi", true);
    EXPECT_EQ(attributeDescriptions(*magicDraw->node(QStringLiteral("mdA"))),
              (QStringList{"Stereotype: Entity", "public Attribute startDate : Date"}));
    // Omitted defaults: no isNavigable means not navigable, unspecified multiplicity is left out.
    EXPECT_EQ(magicDraw->values(QStringLiteral("//node[@id='mdAS']/connectionEnd/@navigable")), (QStringList{"True", "False"}));
    EXPECT_EQ(magicDraw->values(QStringLiteral("//node[@id='mdAS']/connectionEnd/@multiplicity")), QStringList{"1..5"});

    const auto flat = open("umbrello-flat.xmi", true);
    EXPECT_EQ(attributeDescriptions(*flat->node(QStringLiteral("2"))),
              (QStringList{"protected abstract Operation solve(const int readings): double", "private Attribute count : int"}));
    EXPECT_EQ(flat->node(QStringLiteral("1/edge1"))->nodeName(), QStringLiteral("Generalization of Solver by Lateration"));
    EXPECT_EQ(flat->values(QStringLiteral("//node[@id='1/edge2']/connectionEnd/@multiplicity")), QStringList{"1"});

    const auto unprefixed = open("rose-unprefixed.xmi", false);
    ASSERT_TRUE(unprefixed->root);
    EXPECT_EQ(unprefixed->root->nodeName(), QStringLiteral("Caf\u00e9 orders"));
    EXPECT_EQ(unprefixed->connectionNames(QStringLiteral("S.2")), QStringList{"Generalization Table"});
}

TEST(XmiConversion, LifelinesAndMessagesKeptOnlyOnTheDiagram)
{
    const auto opened = open("umbrello-behaviour.xmi", false);
    ASSERT_TRUE(opened->root);
    expectConsistentIds(*opened);
    // Two lifelines of one class are two nodes; messages are numbered by their height on the diagram.
    const auto main = opened->node(QStringLiteral("dg-seq/ow-2"));
    const auto backup = opened->node(QStringLiteral("dg-seq/ow-3"));
    ASSERT_TRUE(main && backup);
    EXPECT_EQ(main->nodeName(), QStringLiteral("main : Shop"));
    QStringList messages;
    for (const auto &child : main->childNodes())
        messages << child->nodeName() + QLatin1Char('/') + child->nodeType();
    // The sequence pass orders a lifeline's messages in time and links it to each of them.
    EXPECT_EQ(messages, (QStringList{"main : Shop at time 1/Message recipient", "main : Shop at time 2/Message sender",
                                     "main : Shop at time 2/Message recipient", "main : Shop at time 3/Message sender"}));
    EXPECT_EQ(main->connections().count(), 4);
    EXPECT_EQ(opened->connectionNames(QStringLiteral("dg-seq/mw-1/sender")), QStringList{"Sends order to main : Shop at time 1"});

    // States exist only as widgets: start and final states are named by the naming pass.
    const auto diagram = opened->node(QStringLiteral("dg-state"));
    ASSERT_TRUE(diagram);
    QStringList states;
    for (const auto &state : diagram->childNodes())
        states << state->nodeName();
    EXPECT_EQ(states, (QStringList{"Start state", "Placed", "Choice", "Final state"}));
    EXPECT_EQ(opened->connectionNames(QStringLiteral("dg-state/sw-1")),
              (QStringList{"Transition source Start state", "Transition target Choice"}));
}

TEST(XmiConversion, OutlineReadsNaturally)
{
    const auto opened = open("umbrello-class.xmi", true);
    ASSERT_TRUE(opened->root);
    const QString text = analysis::BuildContents(*opened->root, opened->state.nodeIndex).text;
    for (const char *line : {"Customer: Class", "private Attribute name : String = \"\"", "Association to Order",
                             "Association between Customer and Order: Association", "Generalization of Customer by PremiumCustomer: Generalization"}) {
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
    }
}

// XMI ids are case-sensitive: "kennel" and "Kennel" are two classes, each reached by what names
// it, in both forms of relationships; "kennel~2" and the end id "KENNEL" are taken already.
TEST(XmiConversion, IdsDifferingOnlyInCaseNameTwoElements)
{
    const struct {
        bool relationshipNodes;
        std::vector<const char *> blocks;
    } cases[] = {
        {false,
         {"[Kennel: Class]\r\nParent: Pets\r\nAssociation lives in: as home [1] with resident [1] Dog\r\n",
          "[Dog: Class]\r\nParent: Pets\r\nAssociation walks: as dogs [0..*] with owner [1] Owner\r\n"
          "Association lives in: as resident [1] with home [1] Kennel\r\n",
          "[Owner: Class]\r\nParent: Pets\r\nAssociation walks: as owner [1] with dogs [0..*] Dog\r\n"}},
        {true,
         {"[Kennel: Class]\r\nParent: Pets\r\nAssociation with Dog\r\n",
          "[Dog: Class]\r\nParent: Pets\r\nAssociation with Owner\r\nAssociation with Kennel\r\n",
          "[Owner: Class]\r\nParent: Pets\r\nAssociation with Dog\r\n"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.relationshipNodes ? "relationship nodes" : "connections");
        const auto opened = open("ids-differing-in-case.xmi", c.relationshipNodes);
        ASSERT_TRUE(opened->root);
        expectConsistentIds(*opened);
        QSet<QString> folded;
        for (const QString &id : opened->values(QStringLiteral("//node/@id | //connectionEnd/@id"))) {
            EXPECT_FALSE(folded.contains(id.toCaseFolded())) << "repeated regardless of case: " << id.toStdString();
            folded.insert(id.toCaseFolded());
        }
        const QString text = analysis::BuildContents(*opened->root, opened->state.nodeIndex).text;
        for (const char *block : c.blocks)
            EXPECT_TRUE(text.contains(QLatin1String(block))) << block << "\nin\n" << text.toStdString();
    }
}

} // namespace
