/*
 * Checks under which direction a node files the targets of its connections. Each test places nodes
 * on a plane whose y grows southwards, connects them and reads two answers: a compass of eight
 * sectors numbered from 1, and a ring of sixteen positions numbered from 0 with the node itself at
 * 16. Targets are looked up in an index of the tree, so that index has to be built after the last
 * node is added and before anything is calculated.
 */
#include "analysis/spatialrelations.h"

#include "testtree.h"

#include <gtest/gtest.h>

using namespace analysistest;
using analysis::CalculateCompassDirections;
using analysis::CalculateRelationshipDirections;

namespace {

struct Directions {
    model::DiagramState state;
    model::CNode *root = makeNode("root", "Root", "Model");

    model::CNode *add(const QString &id, const QString &type, int x, int y, bool placed = true)
    {
        auto node = makeNode(id, id, type);
        if (placed)
            place(node, x, y);
        addChild(root, node);
        return node;
    }
    void calculate(model::CNode *node)
    {
        // Rebuilt here rather than in add, so one call covers all nodes added so far.
        state.nodeIndex = root->allNodes();
        CalculateRelationshipDirections(*node, state.nodeIndex);
        CalculateCompassDirections(*node, state.nodeIndex);
    }
};

struct FilingCase {
    int tx, ty, compass, ring;
};

class FilingTable : public testing::TestWithParam<FilingCase> {};

TEST_P(FilingTable, FilesTargetUnderItsSectorAndRingPosition)
{
    const FilingCase c = GetParam();
    Directions d;
    auto a = d.add("a", "Class", 10, 10);
    d.add("b", "Class", c.tx, c.ty);
    connect(a, "b", "Association");
    d.calculate(a);
    EXPECT_EQ(a->compassID(c.compass), "b");
    EXPECT_EQ(a->neighbourID(c.ring), "b");
    EXPECT_EQ(a->neighbourName(c.ring), "b: Class");
}

// Both numbers follow from the bearing, clockwise from north: the sector is bearing / 45 + 1, and
// the ring position is bearing / 22.5 + 2, wrapping at 16. East is 90 degrees and gives 3 and 6;
// north-west is 315 and gives 8 and 16, which wraps to 0.
INSTANTIATE_TEST_SUITE_P(FromTenTen, FilingTable,
                         testing::Values(FilingCase{20, 10, 3, 6}, FilingCase{10, 20, 5, 10}, FilingCase{10, 0, 1, 2},
                                         FilingCase{0, 10, 7, 14}, FilingCase{20, 20, 4, 8}, FilingCase{0, 0, 8, 0},
                                         // a target on the node's own position counts as north
                                         FilingCase{10, 10, 1, 2}));

TEST(SpatialRelations, CentreHoldsTheNodeAndOutOfRangeIndexesAreEmpty)
{
    Directions d;
    auto a = d.add("a", "Class", 10, 10);
    d.add("b", "Class", 20, 10);
    connect(a, "b", "Association");
    d.calculate(a);
    EXPECT_EQ(a->neighbourID(16), "a");
    // The centre holds the bare name, while the ring positions add the type after a colon.
    EXPECT_EQ(a->neighbourName(16), "a");
    EXPECT_EQ(a->compassID(0), "");
    EXPECT_EQ(a->compassID(9), "");
    EXPECT_EQ(a->neighbourID(17), "");
    EXPECT_EQ(a->neighbourID(-1), "");
}

TEST(SpatialRelations, LaterExitWinsASharedSector)
{
    Directions d;
    auto a = d.add("a", "Class", 10, 10);
    d.add("near", "Class", 11, 10);
    d.add("far", "Class", 300, 10);
    connect(a, "far", "Association");
    connect(a, "near", "Association");
    d.calculate(a);
    // Both targets lie due east and share sector 3 and ring position 6, so the connection made
    // second replaces the first.
    EXPECT_EQ(a->compassID(3), "near");
    EXPECT_EQ(a->neighbourID(6), "near");
}

TEST(SpatialRelations, UnplacedTargetIsTakenAtTheOrigin)
{
    Directions d;
    auto a = d.add("a", "Class", 10, 10);
    d.add("nowhere", "Class", 0, 0, false);
    connect(a, "nowhere", "Association");
    d.calculate(a);
    EXPECT_EQ(a->compassID(8), "nowhere");
}

TEST(SpatialRelations, MissingTargetIsSkipped)
{
    Directions d;
    auto a = d.add("a", "Class", 10, 10);
    d.add("b", "Class", 20, 10);
    connect(a, "b", "Association");
    connect(a, "gone", "Association");
    d.calculate(a);
    EXPECT_EQ(a->compassID(3), "b");
    // Sector 1 is where a zero offset is filed, so an empty entry shows that the missing target
    // was not taken to be at the node's own position.
    EXPECT_EQ(a->compassID(1), "");
}

TEST(SpatialRelations, EndOfAnotherNodeIsFiledAtItsHolderWithTheEndsId)
{
    Directions d;
    auto a = d.add("a", "Class", 10, 10);
    auto association = d.add("as", "Association", 10, 30);
    addEnd(association, "e1", "a");
    connect(a, "e1", "Association");
    d.calculate(a);
    // The end has no place of its own here: the direction comes from its holder at (10, 30), due
    // south. The id stays that of the end, while the name is the holder's.
    EXPECT_EQ(a->compassID(5), "e1");
    EXPECT_EQ(a->neighbourID(10), "e1");
    EXPECT_EQ(a->neighbourName(10), "as: Association");
}

TEST(SpatialRelations, OwnEndIsFollowedToTheItemItNames)
{
    Directions d;
    auto association = d.add("as", "Association", 10, 10);
    d.add("b", "Class", 30, 10);
    addEnd(association, "e1", "b");
    // A connection of the association to its own end.
    connect(association, "e1", "Association");
    d.calculate(association);
    // The association holds this end itself, so the direction leads on to b at (30, 10), due east.
    EXPECT_EQ(association->compassID(3), "b");
    EXPECT_EQ(association->neighbourName(6), "b: Class");
}

TEST(SpatialRelations, MessagePointsAreLevelledOntoTheLifelineGrid)
{
    Directions d;
    auto sender = d.add("s", "Message sender", 2, 5);
    d.add("other", "Message recipient", 4, 9);
    d.add("below", "Message recipient", 2, 6);
    // Unlevelled, the offset of 2 across and 4 down would bear about 153 degrees, well away from
    // east.
    connect(sender, "other", "Message");
    d.calculate(sender);
    EXPECT_EQ(sender->neighbourID(6), "other"); // ty levelled to 5: due east

    // A fresh tree leaves out the connection to the other column, so the result comes from this
    // one alone.
    Directions same;
    auto s2 = same.add("s", "Message sender", 2, 5);
    same.add("below", "Message recipient", 2, 6);
    connect(s2, "below", "Message");
    same.calculate(s2);
    EXPECT_EQ(s2->compassID(4), "below"); // tx moved to 3: bearing 135

    Directions recipient;
    auto r = recipient.add("r", "Message recipient", 2, 5);
    recipient.add("next", "Message sender", 2, 6);
    recipient.add("up", "Message sender", 2, 4);
    connect(r, "next", "Later");
    connect(r, "up", "Other");
    recipient.calculate(r);
    EXPECT_EQ(r->compassID(5), "next"); // Later on the same column stays due south
    EXPECT_EQ(r->compassID(8), "up");   // tx moved to 1: north-west
}

TEST(SpatialRelations, NodeConnectedToItselfIsFiledNorth)
{
    Directions d;
    auto a = d.add("a", "Class", 10, 10);
    connect(a, "a", "Association");
    d.calculate(a);
    EXPECT_EQ(a->compassID(1), "a");
    EXPECT_EQ(a->neighbourID(2), "a");
}

} // namespace

namespace {

TEST(SpatialRelations, CombinedCalculationFilesWhatTheTwoCalculationsFile)
{
    // Many exits around one message node, ties included, through both paths.
    for (const char *type : {"Class", "Message sender", "Message recipient"}) {
        Directions separate;
        Directions combined;
        model::CNode *nodes[2];
        for (Directions *d : {&separate, &combined}) {
            auto centre = d->add("centre", type, 100, 100);
            for (int i = 0; i < 40; ++i) {
                // Spreads the targets over x 90 to 110 and y 92 to 108; i = 1 gives (106, 94).
                // Forty exits cannot fit into sixteen ring positions without sharing, so both
                // paths must also agree on which exit wins.
                const int x = 100 + (i * 37 % 21) - 10;
                const int y = 100 + (i * 53 % 17) - 8;
                d->add(QStringLiteral("n%1").arg(i), "Class", x, y);
                connect(centre, QStringLiteral("n%1").arg(i), i % 5 == 0 ? "Later" : "Association");
            }
            connect(centre, "missing", "Association");
            d->state.nodeIndex = d->root->allNodes();
            nodes[d == &separate ? 0 : 1] = centre;
        }
        analysis::CalculateRelationshipDirections(*nodes[0], separate.state.nodeIndex);
        analysis::CalculateCompassDirections(*nodes[0], separate.state.nodeIndex);
        analysis::CalculateDirections(*nodes[1], combined.state.nodeIndex);
        // Starts below the first position and runs up to the count itself, so the answers at the
        // edges of the range are compared as well.
        for (int i = -1; i <= model::CNode::kNeighbourCount; ++i) {
            EXPECT_EQ(nodes[0]->neighbourID(i), nodes[1]->neighbourID(i)) << type << " ring " << i;
            EXPECT_EQ(nodes[0]->neighbourName(i), nodes[1]->neighbourName(i)) << type << " ring " << i;
        }
        for (int i = -1; i <= model::CNode::kCompassCount; ++i)
            EXPECT_EQ(nodes[0]->compassID(i), nodes[1]->compassID(i)) << type << " compass " << i;
    }
}

} // namespace
