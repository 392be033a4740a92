#include "analysis/itemindex.h"

#include "testtree.h"

#include <gtest/gtest.h>

using namespace analysistest;

namespace {

std::vector<std::pair<QString, const model::CDiagramItem *>> listed(const model::ItemIndex &index)
{
    std::vector<std::pair<QString, const model::CDiagramItem *>> result;
    for (const auto &entry : index.entries())
        result.emplace_back(entry.key, entry.item.get());
    return result;
}

// The index built side by side lists what the model's own walk lists, repeated ids
// (whatever their letter case, between nodes and ends) keeping the first.
TEST(BuildItemIndex, ListsWhatTheTreeWalkListsFirstIdWinning)
{
    for (const int children : {3, 5000}) {
        auto root = makeNode("root", "Root", "Model");
        addEnd(root, "rootEnd", "c1");
        for (int i = 0; i < children; ++i) {
            auto child = makeNode(QStringLiteral("c%1").arg(i), QStringLiteral("C%1").arg(i), "Class");
            addChild(root, child);
            if (i % 7 == 0) {
                auto grandchild = makeNode(QStringLiteral("g%1").arg(i), "G", "Class");
                addChild(child, grandchild);
                addEnd(grandchild, QStringLiteral("e%1").arg(i), "c0");
                addChild(grandchild, makeNode(QStringLiteral("C%1").arg(i + 1), "again", "Class"));
            }
            if (i % 11 == 0)
                addEnd(child, QStringLiteral("G%1").arg(i), "root"); // repeats a node id
        }
        const model::ItemIndex built = analysis::BuildItemIndex(*root);
        EXPECT_EQ(listed(built), listed(root->allNodes())) << children << " children";
        // c0's subtree comes before c1 and holds a node of that id.
        EXPECT_EQ(built.lookup("C1")->name(), "again");
        EXPECT_TRUE(built.contains("ROOTEND"));
    }
}

} // namespace
