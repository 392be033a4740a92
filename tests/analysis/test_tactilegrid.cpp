// The tactile grid's axis over the current node's siblings, its shifts and locks, and its
// command language, on small trees built in the test.

#include "analysis/tactilegrid.h"

#include "testtree.h"

#include <gtest/gtest.h>

using analysis::TactileGrid;
using namespace analysistest;

namespace {

/// A root with `count` children n1..nN, each named "Node i" of type "Class".
struct Siblings {
    model::CNode *root = nullptr;
    std::vector<model::CNode *> nodes;
    model::ItemIndex index;

    explicit Siblings(int count)
    {
        static int trees = 0;
        const QString prefix = QStringLiteral("t%1-").arg(++trees);
        root = makeNode(prefix + QStringLiteral("root"), QStringLiteral("Root"), QStringLiteral("Package"));
        for (int i = 1; i <= count; ++i) {
            model::CNode *node = makeNode(prefix + QStringLiteral("n%1").arg(i), QStringLiteral("Node %1").arg(i),
                                          QStringLiteral("Class"));
            addChild(root, node);
            nodes.push_back(node);
        }
    }
    model::CNode *node(int i) const { return nodes[size_t(i - 1)]; }
    void link(int from, int to, const QString &name)
    {
        connect(node(from), node(to)->id(), QStringLiteral("Association"))->name = name;
    }
    void finish() { index = root->allNodes(); }
};

QStringList axisNames(const TactileGrid &grid)
{
    QStringList names;
    for (const model::CNode *node : grid.axis())
        names << node->nodeName();
    return names;
}

/// Types a command as the main window does between two Ctrl+F12 and carries it out.
bool run(TactileGrid &grid, const QString &command, const model::ItemIndex &index)
{
    grid.BufferClear();
    for (const QChar c : command)
        grid.BufferAdd(c.unicode());
    return grid.BufferExecute(index);
}

} // namespace

TEST(TactileGrid, FourCandidatesNeverShiftAndCellsPastTheAxisGiveNoAnswer)
{
    Siblings tree(4);
    tree.link(4, 4, QStringLiteral("recurses"));
    tree.finish();
    TactileGrid grid;
    grid.GenerateAxis(tree.node(2));
    EXPECT_EQ(axisNames(grid), (QStringList{"Node 1", "Node 2", "Node 3", "Node 4"}));
    EXPECT_FALSE(grid.ShiftAxis(-1));
    EXPECT_FALSE(grid.ShiftAxis(1));
    for (const char *cell : {"40", "04", "49", "A3", ""}) {
        EXPECT_FALSE(run(grid, QString::fromLatin1(cell), tree.index)) << cell;
        EXPECT_EQ(grid.information(), QString()) << cell;
    }
    // The diagonal lists a node's connections to itself.
    EXPECT_FALSE(run(grid, QStringLiteral("33"), tree.index));
    EXPECT_EQ(grid.information(),
              QStringLiteral("Connections between Node 4: Class and Node 4: Class\r\nrecurses\r\n"));
}

TEST(TactileGrid, TheWindowOfSevenShiftsOnlyInsideTheCandidates)
{
    Siblings tree(10);
    tree.finish();
    TactileGrid grid;
    grid.GenerateAxis(tree.node(9));
    EXPECT_EQ(axisNames(grid).constFirst(), QStringLiteral("Node 1"));
    EXPECT_FALSE(grid.ShiftAxis(-1));
    for (int start = 2; start <= 4; ++start) {
        EXPECT_TRUE(grid.ShiftAxis(1)) << start;
        EXPECT_EQ(axisNames(grid).constFirst(), QStringLiteral("Node %1").arg(start));
    }
    EXPECT_EQ(axisNames(grid).size(), 7);
    EXPECT_EQ(axisNames(grid).constLast(), QStringLiteral("Node 10"));
    EXPECT_FALSE(grid.ShiftAxis(1));
    EXPECT_TRUE(grid.ShiftAxis(-1));
    EXPECT_EQ(axisNames(grid).constFirst(), QStringLiteral("Node 3"));
}

TEST(TactileGrid, ACellListsTheConnectionsFromItsRowToItsColumn)
{
    Siblings tree(7);
    tree.link(6, 3, QStringLiteral("uses"));
    tree.link(6, 4, QStringLiteral("elsewhere"));
    tree.link(3, 6, QStringLiteral("the other way"));
    tree.link(6, 3, QStringLiteral("owns"));
    // A connection to an end of node 3 leads to node 3.
    addEnd(tree.node(3), QStringLiteral("end-of-3"), tree.node(6)->id());
    connect(tree.node(6), QStringLiteral("end-of-3"), QStringLiteral("Association"))->name = QStringLiteral("via end");
    tree.finish();
    TactileGrid grid;
    grid.GenerateAxis(tree.node(1));

    EXPECT_FALSE(run(grid, QStringLiteral("25"), tree.index));
    EXPECT_EQ(grid.information(), QStringLiteral("Connections between Node 6: Class and Node 3: Class\r\n"
                                                 "uses\r\nowns\r\nvia end\r\n"));
    EXPECT_FALSE(run(grid, QStringLiteral("01"), tree.index));
    EXPECT_EQ(grid.information(),
              QStringLiteral("Connections between Node 2: Class and Node 1: Class\r\nNo connection exists"));
    // Only the first and the last character count.
    EXPECT_FALSE(run(grid, QStringLiteral("2xyz5"), tree.index));
    EXPECT_TRUE(grid.information().endsWith(QStringLiteral("via end\r\n")));
}

TEST(TactileGrid, LockCommandsSelectWithdrawToggleAndClear)
{
    Siblings tree(7);
    tree.finish();
    TactileGrid grid;
    grid.GenerateAxis(tree.node(1));

    // "S1" then a buffer beginning with 4 toggles position 5.
    EXPECT_TRUE(run(grid, QStringLiteral("S1"), tree.index));
    EXPECT_EQ(grid.pendingLock(), 1);
    EXPECT_TRUE(run(grid, QStringLiteral("4"), tree.index));
    EXPECT_TRUE(grid.isLocked(5));
    EXPECT_EQ(grid.pendingLock(), 0);
    EXPECT_EQ(grid.information(), QString());

    // The same "S" twice withdraws the request; a position typed afterwards is a cell query.
    EXPECT_TRUE(run(grid, QStringLiteral("S1"), tree.index));
    EXPECT_TRUE(run(grid, QStringLiteral("S1"), tree.index));
    EXPECT_EQ(grid.pendingLock(), 0);
    EXPECT_FALSE(run(grid, QStringLiteral("4"), tree.index));
    EXPECT_TRUE(grid.isLocked(5));

    // A pending "S2" ignores other commands and stays pending; another "S" replaces it.
    EXPECT_TRUE(run(grid, QStringLiteral("S2"), tree.index));
    EXPECT_FALSE(run(grid, QStringLiteral("37"), tree.index));
    EXPECT_FALSE(run(grid, QString(), tree.index));
    EXPECT_EQ(grid.pendingLock(), 2);
    EXPECT_EQ(grid.information(), QString());
    EXPECT_TRUE(run(grid, QStringLiteral("S1"), tree.index));
    EXPECT_EQ(grid.pendingLock(), 1);
    // An empty buffer withdraws a pending "S1" without toggling anything.
    EXPECT_TRUE(run(grid, QString(), tree.index));
    EXPECT_EQ(grid.pendingLock(), 0);
    EXPECT_TRUE(grid.isLocked(5));
    // A position past the axis toggles nothing but still ends the request.
    EXPECT_TRUE(run(grid, QStringLiteral("S1"), tree.index));
    EXPECT_TRUE(run(grid, QStringLiteral("9"), tree.index));
    EXPECT_EQ(grid.pendingLock(), 0);

    // Only "C1" clears; both return true.
    EXPECT_TRUE(run(grid, QStringLiteral("C2"), tree.index));
    EXPECT_TRUE(grid.isLocked(5));
    EXPECT_TRUE(run(grid, QStringLiteral("C1"), tree.index));
    EXPECT_FALSE(grid.isLocked(5));
}

TEST(TactileGrid, ALockedPositionKeepsItsNodeThroughShiftsUntilTheNextMove)
{
    Siblings tree(10);
    tree.finish();
    TactileGrid grid;
    grid.GenerateAxis(tree.node(1));
    EXPECT_TRUE(grid.ToggleLockNode(2));
    EXPECT_FALSE(grid.ToggleLockNode(0));
    EXPECT_FALSE(grid.ToggleLockNode(8));
    EXPECT_TRUE(grid.ShiftAxis(1));
    EXPECT_TRUE(grid.ShiftAxis(1));
    EXPECT_EQ(axisNames(grid), (QStringList{"Node 3", "Node 2", "Node 5", "Node 6", "Node 7", "Node 8", "Node 9"}));
    // Unlocking brings the candidate of that position back.
    EXPECT_TRUE(grid.ToggleLockNode(2));
    EXPECT_EQ(axisNames(grid).at(1), QStringLiteral("Node 4"));

    EXPECT_TRUE(grid.ToggleLockNode(2));
    grid.GenerateAxis(tree.node(5));
    EXPECT_FALSE(grid.isLocked(2));
    EXPECT_EQ(axisNames(grid).first(3), (QStringList{"Node 1", "Node 2", "Node 3"}));
    // At the root the axis is the root alone.
    grid.GenerateAxis(tree.root);
    EXPECT_EQ(axisNames(grid), QStringList{"Root"});
}
