/*
 * Checks the coarse 9 by 9 map of a diagram, in which each placed node marks its own cell and the
 * cells around it. GenerateMap follows the diagram's connections, finds their targets in the index
 * and scales the positions so that the outermost nodes reach the borders. The fixture therefore
 * has to both index a node and connect the diagram to it before the map can show it. A last test
 * covers the step from a stick position to a cell and from a cell to a sound position.
 */
#include "analysis/diagrammap.h"
#include "model/cconnectionend.h"
#include "testtree.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace analysistest;
using analysis::DiagramMap;
using analysis::GenerateMap;
using analysis::MapCell;

namespace {

// A diagram node leading to one node per given position (unplaced when x is negative).
struct MapFixture {
    model::DiagramState state;
    model::CNode *diagram = makeNode(QStringLiteral("d"), QStringLiteral("Diagram"), QStringLiteral("Diagram"));

    // The name is the id in upper case, so a test can tell from the result whether it was given
    // the id or the name.
    model::CNode *add(const QString &id, int x, int y)
    {
        model::CNode *node = makeNode(id, id.toUpper(), QStringLiteral("Class"));
        if (x >= 0)
            place(node, x, y);
        // Needed along with the connection: a connection whose id the index lacks puts nothing on
        // the map.
        state.nodeIndex.add(node, id);
        connect(diagram, id, QStringLiteral("Contains"));
        return node;
    }
};

// Every marked cell as "column,row=id" in column-major order, for whole-grid comparisons.
QString cells(const DiagramMap &map)
{
    QStringList marked;
    for (int c = 0; c < DiagramMap::Size; ++c)
        for (int r = 0; r < DiagramMap::Size; ++r)
            if (!map.idAt(c, r).isEmpty())
                marked << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(map.idAt(c, r));
    return marked.join(u' ');
}

} // namespace

TEST(DiagramMap, TwoNodesMarkTheirCornersWithTheirNeighbours)
{
    MapFixture f;
    f.add(QStringLiteral("a"), 0, 0);
    f.add(QStringLiteral("b"), 100, 50);
    const DiagramMap map = GenerateMap(*f.diagram, f.state.nodeIndex);
    // Each axis is scaled by its own span, so b at (100, 50) reaches cell (8, 8) although its x is
    // twice its y. Marking covers one cell in every direction and is cut off at the border, which
    // leaves four cells in a corner.
    EXPECT_EQ(cells(map), QStringLiteral("0,0=a 0,1=a 1,0=a 1,1=a 7,7=b 7,8=b 8,7=b 8,8=b"));
    EXPECT_EQ(map.nameAt(0, 0), QStringLiteral("A"));
    EXPECT_EQ(map.nameAt(8, 8), QStringLiteral("B"));
    EXPECT_TRUE(map.nameAt(4, 4).isEmpty());
    // Positions outside the grid give an empty string, so callers may ask for a neighbour of a
    // border cell without checking first.
    EXPECT_TRUE(map.nameAt(9, 0).isEmpty());
    EXPECT_TRUE(map.idAt(-1, 3).isEmpty());
}

TEST(DiagramMap, ColumnsRoundHalvesToEvenAndEqualXGivesColumnZero)
{
    struct Case {
        int x;
        int column;
    };
    // Nodes at x 0 and 16 fix the span; the middle node's offset decides its column.
    for (const Case c : {Case{1, 0}, Case{3, 2}, Case{5, 2}, Case{7, 4}, Case{2, 1}, Case{16, 8}}) {
        // With a span of 16 the column is x * 8 / 16. So x 1 gives 0.5 and goes to 0, x 3 gives
        // 1.5 and goes to 2, x 5 gives 2.5 and also goes to 2, and x 7 gives 3.5 and goes to 4.
        MapFixture f;
        f.add(QStringLiteral("lo"), 0, 0);
        f.add(QStringLiteral("hi"), 16, 0);
        // At y 100 this node lies in row 8, while the other two lie in row 0 and reach no further
        // than row 1. Row 8 therefore shows the marks of "m" alone.
        f.add(QStringLiteral("m"), c.x, 100);
        const DiagramMap map = GenerateMap(*f.diagram, f.state.nodeIndex);
        QString columns;
        for (int column = 0; column < DiagramMap::Size; ++column)
            if (map.idAt(column, 8) == u"m")
                columns += QString::number(column);
        QString expected;
        // The marks are one column wider on each side, within the grid: column 2 reads "123" and
        // column 8 reads "78".
        for (int column = std::max(0, c.column - 1); column <= std::min(8, c.column + 1); ++column)
            expected += QString::number(column);
        EXPECT_EQ(columns, expected) << "x " << c.x;
    }

    // Equal x values leave a span of zero, which cannot be divided by; both nodes go to column 0
    // while the rows are still scaled.
    MapFixture same;
    same.add(QStringLiteral("a"), 40, 0);
    same.add(QStringLiteral("b"), 40, 80);
    EXPECT_EQ(cells(GenerateMap(*same.diagram, same.state.nodeIndex)),
              QStringLiteral("0,0=a 0,1=a 0,7=b 0,8=b 1,0=a 1,1=a 1,7=b 1,8=b"));
}

TEST(DiagramMap, LaterNodesOverwriteAndEachNodeCountsOnce)
{
    MapFixture f;
    f.add(QStringLiteral("a"), 0, 0);
    f.add(QStringLiteral("b"), 10, 10); // cell (1, 1): overwrites a's own cell
    f.add(QStringLiteral("c"), 80, 80);
    // If a were drawn a second time, it would take cell (0, 0) back from b.
    connect(f.diagram, QStringLiteral("a"), QStringLiteral("Uses")); // a again: ignored
    const DiagramMap map = GenerateMap(*f.diagram, f.state.nodeIndex);
    EXPECT_EQ(map.idAt(0, 0), QStringLiteral("b"));
    EXPECT_EQ(map.idAt(2, 2), QStringLiteral("b"));
    EXPECT_EQ(map.idAt(8, 8), QStringLiteral("c"));
}

TEST(DiagramMap, ConnectionEndsStandForTheirNodeAndUnplacedNodesAreLeftOff)
{
    MapFixture f;
    f.add(QStringLiteral("a"), 0, 0);
    f.add(QStringLiteral("ghost"), -1, 0); // unplaced: neither shown nor counted in the span
    model::CNode *holder = makeNode(QStringLiteral("h"), QStringLiteral("Holder"), QStringLiteral("Class"));
    place(holder, 30, 60);
    model::CConnectionEnd *end = addEnd(holder, QStringLiteral("h-end"), QStringLiteral("a"));
    f.state.nodeIndex.add(holder, holder->id());
    f.state.nodeIndex.add(end, end->id());
    // The connection names the end's id, but the map has to show the holder h at the holder's
    // position, (30, 60), which becomes the far corner.
    connect(f.diagram, end->id(), QStringLiteral("Association"));
    connect(f.diagram, QStringLiteral("missing"), QStringLiteral("Uses"));
    const DiagramMap map = GenerateMap(*f.diagram, f.state.nodeIndex);
    EXPECT_EQ(cells(map), QStringLiteral("0,0=a 0,1=a 1,0=a 1,1=a 7,7=h 7,8=h 8,7=h 8,8=h"));
}

TEST(DiagramMap, NoPlacedNodeOrNoExitGivesAnEmptyMap)
{
    MapFixture none;
    EXPECT_TRUE(cells(GenerateMap(*none.diagram, none.state.nodeIndex)).isEmpty());
    MapFixture unplaced;
    unplaced.add(QStringLiteral("a"), -1, 0);
    EXPECT_TRUE(cells(GenerateMap(*unplaced.diagram, unplaced.state.nodeIndex)).isEmpty());
}

TEST(DiagramMap, StickPositionsPointAtCellsAndPlaceTheCue)
{
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // Column comes before row, and the stick runs from 0 to 65535 on each axis: 32767 * 8 / 65535
    // is just under 4 and rounds to the middle cell.
    EXPECT_EQ(analysis::MapCellOfStick(32767, 32767), (MapCell{4, 4}));
    EXPECT_EQ(analysis::MapCellOfStick(0, 65535), (MapCell{0, 8}));
    EXPECT_EQ(analysis::MapCellOfStick(65535, 0), (MapCell{8, 0}));
    const analysis::MapSoundPosition rest = analysis::SoundPositionOfCell({4, 4});
    EXPECT_FLOAT_EQ(rest.x, 0.0f);
    EXPECT_FLOAT_EQ(rest.z, 0.0f);
    const analysis::MapSoundPosition corner = analysis::SoundPositionOfCell({0, 8});
    // The middle cell 4 is the origin and the borders are one unit away: column 0 gives x -1, row
    // 8 gives z 1.
    EXPECT_FLOAT_EQ(corner.x, -1.0f);
    EXPECT_FLOAT_EQ(corner.z, 1.0f);
}
