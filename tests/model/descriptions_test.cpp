/*
 * Fixes the exact texts that ends, connections, exits and attributes produce to describe
 * themselves. Small builders fill the fields from plain literals, and each table pairs an object
 * with its full expected text, blanks and line breaks included. Connections also need an index,
 * since their text depends on what the target id leads to.
 */
#include "model/cnode.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

CConnectionEnd end(const char *name, const char *type, const char *direction, const char *multiplicity, const char *aggregation)
{
    CConnectionEnd e;
    e.setName(QString::fromUtf8(name));
    e.endType = QString::fromUtf8(type);
    e.direction = QString::fromUtf8(direction);
    e.multiplicity = QString::fromUtf8(multiplicity);
    e.aggregation = QString::fromUtf8(aggregation);
    return e;
}

// The arguments run type, name, value, visibility, which differs from the order in which the parts
// appear in the description.
CAttribute attribute(const char *type, const char *name, const char *value, const char *visibility,
                     std::vector<CParameter> parameters = {})
{
    CAttribute a;
    a.attributeType = QString::fromUtf8(type);
    a.name = QString::fromUtf8(name);
    a.attributeValue = QString::fromUtf8(value);
    a.visibility = QString::fromUtf8(visibility);
    a.parameters = std::move(parameters);
    return a;
}

CParameter parameter(const char *name, const char *kind, const char *type)
{
    return CParameter{QString::fromUtf8(name), QString::fromUtf8(kind), QString::fromUtf8(type)};
}

} // namespace

TEST(Descriptions, ConnectionEndInfo)
{
    // The name and type lines appear even when empty, while direction, multiplicity and
    // aggregation are left out if they have no text. Aggregation comes last and adds no line
    // break, so the text ends in a break only when it is absent.
    const std::pair<CConnectionEnd, const char *> cases[] = {
        {end("R", "Association", "", "0..1", ""), "R\r\nType: Association\r\nMultiplicity: 0..1\r\n"},
        {end("", "Association", "", "", "composite"), "\r\nType: Association\r\nAggregation: composite"},
        {end("R", "Association", "source", "1", "none"), "R\r\nType: Association\r\nDirection: source\r\nMultiplicity: 1\r\nAggregation: none"},
        {end("", "", "", "", ""), "\r\nType: \r\n"},
    };
    for (const auto &[e, expected] : cases)
        EXPECT_EQ(e.info().toStdString(), expected);
}

TEST(Descriptions, ConnectionInfoFollowsTheTarget)
{
    ItemIndex index;
    CNode cls;
    CConnectionEnd theEnd = end("role", "Association", "", "*", "");
    theEnd.setId(QStringLiteral("end1"));
    index.add(&cls, QStringLiteral("cls"));
    index.add(&theEnd, QStringLiteral("end1"));

    CConnection c;
    c.name = QStringLiteral("uses");
    // Differs in case from the registered id and is still found. A target that is a node gives the
    // connection's own name.
    c.target = QStringLiteral("CLS");
    EXPECT_EQ(c.info(index), u"uses\r\n");
    // When the target is an end, the end's text replaces the connection's, and the name "uses"
    // does not appear.
    c.target = QStringLiteral("end1");
    EXPECT_EQ(c.info(index), u"role\r\nType: Association\r\nMultiplicity: *\r\n");
    c.target = QStringLiteral("gone");
    EXPECT_TRUE(c.info(index).isEmpty());

    // An exit describes what it stands for.
    c.target = QStringLiteral("cls");
    EXPECT_EQ(CExit(&c).info(index), u"uses\r\n");
    EXPECT_EQ(CExit(&theEnd).info(index), theEnd.info());
}

TEST(Descriptions, AttributeDescriptionByType)
{
    // An operation is put together as visibility, blank, value, then " Operation ", so empty parts
    // leave their blanks behind: f has two after "public". Only parameters of the exact kind "in"
    // are listed, type before name, which leaves out b and also p with its "In". The last return
    // parameter decides the result type, and an empty one gives Void, as in h, where int is
    // overridden. A type text that matches none of the known ones gives an empty description.
    const std::pair<CAttribute, const char *> cases[] = {
        {attribute("Attribute", "count", "int", "private"), "private Attribute count : int"},
        {attribute("Attribute", "count", "", ""), " Attribute count : "},
        {attribute("Operation", "f", "", "public",
                   {parameter("a", "in", "int"), parameter("b", "out", "int"), parameter("", "return", "bool")}),
         "public  Operation f(int a): bool"},
        {attribute("Operation", "g", "static", "", {}), " static Operation g(): Void"},
        {attribute("Operation", "h", "", "",
                   {parameter("r", "return", "int"), parameter("x", "in", "T"), parameter("y", "in", "U"),
                    parameter("", "return", "")}),
         "  Operation h(T x,U y): Void"},
        {attribute("Operation", "k", "", "", {parameter("p", "In", "int"), parameter("", "return", "long")}),
         "  Operation k(): long"},
        {attribute("Stereotype", "entity", "x", "public"), "Stereotype: entity"},
        {attribute("Diagram text", "A note", "x", "public"), "A note"},
        {attribute("attribute", "count", "int", "private"), ""},
        {attribute("", "count", "int", "private"), ""},
    };
    // Converting to a standard string lets a failure print both texts readably.
    for (const auto &[a, expected] : cases)
        EXPECT_EQ(a.description().toStdString(), expected);
}
