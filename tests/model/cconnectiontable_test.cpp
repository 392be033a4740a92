/*
 * Checks the rules that tie a node's type to the relationships it may have: which pairs may be
 * linked, what each type offers, and what a node of that type permits. The rules are reached both
 * through the static functions of CConnectionTable and through a CNode that has been given a type.
 * The tests share only constant lists and may run in any order.
 */
#include "model/cconnectiontable.h"
#include "model/cnode.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace model;

namespace {

// Every pair the rules allow, written out as "from > to > relationship".
const QSet<QString> kAllowed = {
    "Class > Class > Generalization",   "Class > Class > Association",       "Class > Package > Dependency",
    "Class > Interface > Abstraction",  "Class > Interface > Dependency",    "Class > Actor > Association",
    "Class > Actor > Abstraction",      "Object > Object > Link",            "Package > Actor > Dependency",
    "Package > Class > Dependency",     "Package > Package > Dependency",    "Actor > UseCase > Association",
    "Actor > UseCase > Communicate",    "Actor > Class > Association",       "Actor > Actor > Generalization",
    "Actor > Package > Dependency",     "UseCase > UseCase > Generalization", "UseCase > UseCase > Include",
    "UseCase > UseCase > Extend",       "UseCase > Actor > Association",     "UseCase > Actor > Communicate",
    "Node > Node > Association",
};

// The types the rules name, the look-alikes the insert dialog gives, and one unknown type.
const QStringList kNodeTypes = {"Class",    "Object", "Package",  "Interface", "Actor",
                                "UseCase",  "Node",   "Type",     "Model",     "Implementation class",
                                "Use Case", "Implementation Class", "class",   "Component"};
// The last two are near misses that Allowed() must refuse: a lower-case name, and a name with a
// trailing dash, which CanMakeConnection() does accept.
const QStringList kRelationships = {"Association", "Generalization", "Realization", "Dependency", "Abstraction",
                                    "Link",        "Communicate",    "Extend",      "Include",    "association",
                                    "Association - "};

// Only the type is set, so what the node answers depends on nothing else the test has chosen.
CNode typed(const QString &type)
{
    CNode node;
    node.setNodeType(type);
    return node;
}

} // namespace

TEST(CConnectionTable, AllowsExactlyTheListedPairs)
{
    // The whole cross product: a pair the rules do not list must be refused too.
    for (const QString &from : kNodeTypes) {
        for (const QString &to : kNodeTypes) {
            for (const QString &relationship : kRelationships) {
                // The spacing must match the entries of kAllowed. Direction counts: "Class >
                // Interface > Dependency" is listed, but "Interface > Class > Dependency" is not
                // and must be refused.
                const QString key = from + " > " + to + " > " + relationship;
                // EXPECT lets the loops go on after a failure, so one run reports every wrong
                // combination among the 14 x 14 x 11 = 2156 tried.
                EXPECT_EQ(CConnectionTable::Allowed(from, to, relationship), kAllowed.contains(key))
                    << key.toStdString();
            }
        }
    }
}

// The order is part of the result: "Type" and "Implementation class" offer the same three names in
// different orders. An offer is not a permission either, since "Class" offers Realization, which
// no entry of kAllowed contains.
TEST(CConnectionTable, OffersEachTypeItsConnectionsInOrder)
{
    const struct {
        QString type;
        QStringList offered;
    } cases[] = {
        {"Class", {"Association", "Generalization", "Realization", "Dependency", "Abstraction"}},
        {"Object", {"Link"}},
        {"Package", {"Dependency"}},
        {"Type", {"Generalization", "Realization", "Dependency"}},
        {"Implementation class", {"Realization", "Dependency", "Generalization"}},
        {"Actor", {"Communicate", "Generalization", "Dependency"}},
        {"UseCase", {"Communicate", "Extend", "Include"}},
        // The insert dialog's spellings are not the rules' own.
        {"Use Case", {}},
        {"Implementation Class", {}},
        {"Model", {}},
        {"class", {}},
        {"", {}},
    };
    // The node and the table must give the same list, so both are asked for every type.
    for (const auto &c : cases) {
        EXPECT_EQ(typed(c.type).allowedConnections(), c.offered) << c.type.toStdString();
        EXPECT_EQ(CConnectionTable::allowedConnections(c.type), c.offered) << c.type.toStdString();
    }
}

// A type the rules do not know, such as "model" in lower case, takes no children and no
// connections but can be deleted. Offering connections is not enough to allow them: "Type" offers
// three, yet allowsConnections() is false.
TEST(CConnectionTable, NodeStatesFollowTheType)
{
    const struct {
        QString type;
        bool children;
        bool connections;
        bool deletion;
    } cases[] = {
        {"Model", true, false, false},
        {"Package", true, true, true},
        {"Class", false, true, true},
        {"Object", false, true, true},
        {"Actor", false, true, true},
        {"UseCase", false, true, true},
        {"Use Case", false, false, true},
        {"Type", false, false, true},
        {"Implementation class", false, false, true},
        {"Use Case Diagram", false, false, true},
        {"Class Diagram", false, false, true},
        {"model", false, false, true},
    };
    for (const auto &c : cases) {
        const CNode node = typed(c.type);
        EXPECT_EQ(node.allowsChildren(), c.children) << c.type.toStdString();
        EXPECT_EQ(node.allowsConnections(), c.connections) << c.type.toStdString();
        EXPECT_EQ(node.allowsDeletion(), c.deletion) << c.type.toStdString();
    }
}

// The text has to begin with a relationship the type offers; whatever follows is ignored, so
// "Associations" passes. A leading blank, another case or an empty text fails, and so does "Link",
// which "Class" does not offer. "Use Case" offers nothing, so no text can match.
TEST(CConnectionTable, CanMakeConnectionComparesTheStartExactly)
{
    const CNode aClass = typed("Class");
    EXPECT_TRUE(aClass.CanMakeConnection("Association"));
    EXPECT_TRUE(aClass.CanMakeConnection("Association - "));
    EXPECT_TRUE(aClass.CanMakeConnection("Associations"));
    EXPECT_TRUE(aClass.CanMakeConnection("Abstraction"));
    EXPECT_FALSE(aClass.CanMakeConnection("association"));
    EXPECT_FALSE(aClass.CanMakeConnection(" Association"));
    EXPECT_FALSE(aClass.CanMakeConnection("Link"));
    EXPECT_FALSE(aClass.CanMakeConnection(""));
    EXPECT_FALSE(typed("Use Case").CanMakeConnection("Communicate"));
    EXPECT_TRUE(typed("UseCase").CanMakeConnection("Include - "));
}
