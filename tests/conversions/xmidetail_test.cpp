// What a converted model tells its reader beyond the element names: what each association means
// from either end, and which side of a generalization a relationship node leads to.

#include "analysis/outline.h"
#include "openedxmi.h"

#include <gtest/gtest.h>

namespace {

using namespace xmitest;

// The connections of `id` whose names start with one of the association kinds.
QStringList associationLines(const Opened &opened, const QString &id)
{
    QStringList lines;
    for (const QString &name : opened.connectionNames(id)) {
        if (name.startsWith(QLatin1String("Association")) || name.startsWith(QLatin1String("Composition"))
            || name.startsWith(QLatin1String("Aggregation")))
            lines << name;
    }
    return lines;
}

TEST(XmiAssociationDetail, EachEndSaysRoleMultiplicityKindAndDirection)
{
    struct Case {
        const char *fixture;
        const char *id;
        QStringList lines;
    };
    const Case cases[] = {
        // the whole of a composition, and its part
        {"associations-umbrello.xmi", "c-order",
         {"Composition as order [1] with part lines [1..*] Line", "Association places: as orders [*] from Customer"}},
        {"associations-umbrello.xmi", "c-line", {"Composition as lines [1..*] with whole order [1] Order"}},
        // an aggregation whose whole has neither role nor multiplicity
        {"associations-umbrello.xmi", "c-shop", {"Aggregation with part customers [0..*] Customer"}},
        // a named association navigable one way only
        {"associations-umbrello.xmi", "c-customer",
         {"Aggregation as customers [0..*] with whole Shop", "Association places: to orders [*] Order"}},
        // roles, ranges and participants as property elements
        {"associations-argouml.xmi", "a-person", {"Association Ownership: as owner [1] to ownedCar [*] Car"}},
        {"associations-argouml.xmi", "a-car", {"Association Ownership: as ownedCar [*] from owner [1] Person"}},
        // an exporter that leaves out defaults: no navigability written, unspecified multiplicity left out
        {"magicdraw-class.xmi", "mdA", {"Composition from whole [1..5] TimeAllocation"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.id);
        const auto opened = open(c.fixture, false);
        ASSERT_TRUE(opened->root);
        expectConsistentIds(*opened);
        EXPECT_EQ(associationLines(*opened, QLatin1String(c.id)), c.lines);
    }
}

TEST(XmiAssociationDetail, ConnectionInfoAndOutlineCarryTheSameText)
{
    const auto opened = open("associations-argouml.xmi", false);
    ASSERT_TRUE(opened->root);
    const auto person = opened->node(QStringLiteral("a-person"));
    ASSERT_TRUE(person);
    ASSERT_EQ(person->connections().count(), 1);
    EXPECT_EQ(person->connections().at(1)->info(opened->state.nodeIndex),
              QStringLiteral("Association Ownership: as owner [1] to ownedCar [*] Car\r\n"));
    const QString text = analysis::BuildContents(*opened->root, opened->state.nodeIndex).text;
    EXPECT_TRUE(text.contains(QStringLiteral("[Person: Class]\r\nParent: Cars\r\nAssociation Ownership: as owner [1] to ownedCar [*] Car")))
        << text.toStdString();
}

TEST(XmiAssociationDetail, RelationshipNodesKeepRolesAndNameTheOtherSideOfAGeneralization)
{
    const auto opened = open("associations-argouml.xmi", true);
    ASSERT_TRUE(opened->root);
    expectConsistentIds(*opened);
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='a-own']/connectionEnd/@role")), (QStringList{"owner", "ownedCar"}));
    EXPECT_EQ(opened->values(QStringLiteral("//node[@id='a-own']/attribute/@name")),
              (QStringList{"Role owner of Person", "Role ownedCar of Car"}));
    const QStringList car = opened->connectionNames(QStringLiteral("a-car"));
    EXPECT_TRUE(car.contains(QStringLiteral("Generalization Vehicle"))) << car.join(u'|').toStdString();
    EXPECT_TRUE(opened->connectionNames(QStringLiteral("a-vehicle")).contains(QStringLiteral("Specialization Car")));
}

} // namespace

namespace {

TEST(XmiUnderstood, AModelLeftEmptyIsRefusedWhenTheFileDefinedElements)
{
    struct Case {
        const char *fixture;
        bool refused;
        const char *says;
    };
    const Case cases[] = {
        {"mof-model.xmi", true, "Model:Class (2)"},     // another metamodel: every kind is named
        {"no-content.xmi", true, "found no UML model"}, // a header alone
        {"empty-model.xmi", false, ""},                 // truly empty: an empty model, no refusal
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        documents::OpenOptions options;
        options.configDir = QStringLiteral(TALVORA_CONFIG_DIR);
        const auto prepared = documents::PrepareDiagram(QStringLiteral(TALVORA_CONVERSION_FIXTURES "/") + QLatin1String(c.fixture), options);
        if (!c.refused) {
            EXPECT_EQ(prepared.status, documents::OpenStatus::Ok) << prepared.error.text().toStdString();
            continue;
        }
        EXPECT_EQ(prepared.status, documents::OpenStatus::ConversionFailed);
        EXPECT_TRUE(prepared.error.text().contains(QLatin1String(c.says))) << prepared.error.text().toStdString();
    }
}

} // namespace

namespace {

TEST(XmiNames, UnnamedElementsAreNamedByKindAndPlaceNeverById)
{
    const auto opened = open("names-states-argouml.xmi", false);
    ASSERT_TRUE(opened->root);
    expectConsistentIds(*opened);
    struct Case {
        const char *id;
        const char *name;
    };
    const Case cases[] = {
        {"-64--88-0-2-6198d41e:1155698cca5:-8000:0000000000000AAA", "Model"},
        {"p1", "Package 1 of Model"},
        {"p3", "Package of Package 2 of Model"},         // the only unnamed one there: no number
        {"sm", "State machine of Elevator"},             // after what it describes
        {"r2", "Region 2 of Serving"},                   // parts of a concurrent state
        {"j2", "Junction 2 of State machine of Elevator"},
        {"h", "Deep history of Braking"},
        {"a", "ring the bell"},                          // an action state by its entry action
        {"cm", "Comment on Elevator"},                   // a comment without text by what it annotates
        {"cl", "A comment whose first line runs on well past the eighty characters that a\u2026"},
        {"i", "Start state"},
        {"end", "Final state"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const auto node = opened->node(QLatin1String(c.id));
        ASSERT_TRUE(node);
        EXPECT_EQ(node->nodeName(), QString::fromUtf8(c.name));
    }
}

TEST(XmiStates, NestedStatesAndEveryTransitionLabelAreKept)
{
    const auto opened = open("names-states-argouml.xmi", false);
    ASSERT_TRUE(opened->root);
    // States two levels down, in regions, and pseudostates of every kind are nodes where they belong.
    for (const auto &[id, parent] : std::vector<std::pair<QString, QString>>{
             {"slow", "braking"}, {"up", "moving"}, {"light", "r2"}, {"f", "sm"}, {"jn", "sm"}, {"c", "sm"}}) {
        const auto node = opened->node(id);
        ASSERT_TRUE(node) << id.toStdString();
        EXPECT_EQ(node->parent()->id(), parent) << id.toStdString();
    }
    // A partition is a node that leads to the states it holds.
    EXPECT_EQ(opened->connectionNames(QStringLiteral("lane")), (QStringList{"Contains ring the bell", "Contains Doors open"}));
    // Two transitions between the same states are told apart by trigger, guard and effect.
    EXPECT_EQ(attributeDescriptions(*opened->node(QStringLiteral("up"))),
              (QStringList{"Transition stop [floor reached] / brake to Slowing", "Transition alarm / brake hard to Slowing"}));
    EXPECT_EQ(opened->connectionNames(QStringLiteral("slow")), (QStringList{"Transition source Going up", "Transition source Going up"}));
}

} // namespace

namespace {

TEST(XmiFeatures, EveryParameterKindAbstractInterfacesLiteralsAndConstraintTexts)
{
    const auto opened = open("features-ea.xmi", false);
    ASSERT_TRUE(opened->root);
    const auto object = opened->node(QStringLiteral("EAID_G"));
    ASSERT_TRUE(object);
    // Stereotypes first; out and inout parameters keep their place and say their direction.
    EXPECT_EQ(attributeDescriptions(*object),
              (QStringList{"Stereotype: type", "Abstract", "public  Operation distance(inout GM_Object geometry): Distance",
                           "public  Operation split(Distance at,out GM_Object rest): Void",
                           "Constraint closed (Invariant): Boundary is empty when closed"}));
    EXPECT_EQ(opened->node(QStringLiteral("EAID_M"))->nodeType(), QStringLiteral("Interface"));
    const auto orientation = opened->node(QStringLiteral("EAID_O"));
    EXPECT_EQ(orientation->nodeType(), QStringLiteral("Enumeration"));
    EXPECT_EQ(attributeDescriptions(*orientation), (QStringList{"Literal positive", "Literal negative"}));
}

} // namespace

namespace {

TEST(XmiLinks, FramesBoxesAndRolesTakeNoPartInTheSequencePasses)
{
    // Unnamed frames and boxes on a sequence diagram are named, so nothing links them to every
    // node without a lifeline.
    const auto umbrello = open("umbrello-behaviour.xmi", false);
    ASSERT_TRUE(umbrello->root);
    for (const auto &[id, name] : std::vector<std::pair<QString, QString>>{
             {"dg-seq/cf-1", "Combined fragment of Buying"}, {"dg-seq/bx-1", "Box of Buying"}}) {
        const auto node = umbrello->node(id);
        ASSERT_TRUE(node) << id.toStdString();
        EXPECT_EQ(node->nodeName(), name);
        EXPECT_EQ(node->connections().count(), 0) << id.toStdString();
    }
    // The roles of a collaboration are not chained along a lifeline nobody has; its message
    // ends still are.
    const auto argo = open("argouml-behaviour.xmi", false);
    ASSERT_TRUE(argo->root);
    for (const auto &node : argo->node(QStringLiteral("CO"))->childNodes()) {
        if (!node->nodeName().contains(QLatin1String(" at time "))) {
            EXPECT_EQ(node->connections().count(), 0) << node->nodeName().toStdString();
        }
    }
    EXPECT_TRUE(argo->connectionNames(QStringLiteral("MS1/sender")).contains(QStringLiteral("Later Customer at time 2")));
}

TEST(XmiLinks, FurnitureCollaborationsAreNotInteractions)
{
    const auto opened = open("ea-class.xmi", false);
    ASSERT_TRUE(opened->root);
    const auto holder = opened->node(QStringLiteral("EAID_COLL"));
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->nodeType(), QStringLiteral("Package"));
    for (const auto &node : holder->childNodes())
        EXPECT_EQ(node->connections().count(), 0) << node->nodeName().toStdString();
}

} // namespace

namespace {

TEST(XmiNoise, DataTypesComeAfterTheUsersElements)
{
    const auto childNames = [](const model::CNode &node) {
        QStringList names;
        for (const auto &child : node.childNodes())
            names << child->nodeName();
        return names;
    };
    // Data types at the top of a model are gathered in one package after the classes.
    const auto argo = open("associations-argouml.xmi", false);
    ASSERT_TRUE(argo->root);
    EXPECT_EQ(childNames(*argo->root), (QStringList{"Person", "Vehicle", "Car", "Data types"}));
    EXPECT_EQ(argo->node(QStringLiteral("a-int"))->parent()->nodeName(), QStringLiteral("Data types"));
    // A tool's package of built-in types moves behind the package's own classes.
    const auto umbrello = open("umbrello-behaviour.xmi", false);
    ASSERT_TRUE(umbrello->root);
    const QStringList logical = childNames(*umbrello->node(QStringLiteral("Logical_View")));
    EXPECT_EQ(logical.mid(logical.size() - 3), (QStringList{"Shop", "Client", "Datatypes"}));
}

} // namespace

namespace {

// Made with `plantuml -txmi:argo` and `-txmi:star` from fixtures/plantuml-shop.puml.
TEST(XmiOtherExporters, ClassesInsideAssociationEndsAndFeaturesWrittenAsText)
{
    for (const char *fixture : {"plantuml-argo.xmi", "plantuml-star.xmi"}) {
        SCOPED_TRACE(fixture);
        const auto opened = open(fixture, false);
        ASSERT_TRUE(opened->root);
        expectConsistentIds(*opened);
        const auto order = opened->node(QStringLiteral("cl0002"));
        ASSERT_TRUE(order) << "the class defined inside the first association end";
        EXPECT_EQ(order->parent(), opened->root);
        EXPECT_EQ(attributeDescriptions(*order).mid(1), (QStringList{"public Attribute number : int", "public  Operation total(): float"}));
        // The multiplicities the exporter writes where role names belong.
        EXPECT_TRUE(associationLines(*opened, QStringLiteral("cl0009")).contains(QStringLiteral("Association places: [1] with [0..*] Order")));
    }
}

} // namespace
