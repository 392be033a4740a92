/*
 * Builds small node trees by hand, gives the root and its index to BuildContents, and compares the
 * text it returns with the line maps that go with it. Lines end in CR LF and are numbered from 0.
 * nodeLines leads from an id to its heading line, lineNodes back from that line to the id, and
 * linkLines from a line naming a parent or a connection to the target's id. A line gained or lost
 * in the text therefore shifts the entries after it in the maps.
 */
#include "analysis/outline.h"

#include "testtree.h"

#include <gtest/gtest.h>

using namespace analysistest;
using analysis::BuildContents;

namespace {

TEST(Outline, OneNodeIsAHeadingAndOneEmptyLine)
{
    auto root = makeNode("r", "Solo", "Class");
    const auto outline = BuildContents(*root, root->allNodes());
    EXPECT_EQ(outline.text, "[Solo: Class]\r\n\r\n");
    // The count is one less than the number of line ends: two here, so 1.
    EXPECT_EQ(outline.contentsLineCount, 1);
    EXPECT_EQ(outline.nodeLines.value("r"), 0);
    EXPECT_EQ(outline.lineNodes.value(0), "r");
}

TEST(Outline, BlocksWithParentAttributesConnectionsAndLineMaps)
{
    auto root = makeNode("m", "M", "Model");
    auto a = makeNode("a", "A", "Class");
    auto b = makeNode("b", "B", "Class");
    auto x = makeNode("x", "X", "Association");
    for (const auto &n : {a, b, x})
        addChild(root, n);
    model::CAttribute count;
    count.attributeType = "Attribute";
    count.name = "count";
    count.visibility = "private";
    count.attributeValue = "int";
    a->attributes().push_back(count);
    // This attribute has a type but no name or value, and none of its text is expected: only an
    // empty line follows the one for count.
    model::CAttribute unknown;
    unknown.attributeType = "Tagged value";
    a->attributes().push_back(unknown);
    connect(a, "b", "Association")->name = "Association B";
    connect(a, "e2", "Association")->name = "To the end";
    // No node has the id gone. The line must still appear under the connection's own name and
    // still be in linkLines with that id.
    connect(a, "gone", "Association")->name = "Dangling";
    addEnd(x, "e1", "a")->setName("Association with A");
    addEnd(x, "e2", "b")->setName("Association with B");
    // X holds e1 itself, so this link keeps its name, unlike A's link to e2.
    connect(x, "e1", "Association")->name = "Own end";

    const auto outline = BuildContents(*root, root->allNodes());
    const QStringList expected = {
        "[M: Model]", "", "",
        "[A: Class]", "Parent: M", "private Attribute count : int", "", "Association B",
        "Association with A", // a connection to end e2 reads as the opposite end
        "Dangling", "",
        "[B: Class]", "Parent: M", "",
        "[X: Association]", "Parent: M", "Own end", "",
        "", "",
    };
    EXPECT_EQ(outline.text, expected.join("\r\n") + "\r\n");
    EXPECT_EQ(outline.contentsLineCount, expected.size() - 1);
    EXPECT_EQ(outline.nodeLines.value("a"), 3);
    EXPECT_EQ(outline.nodeLines.value("b"), 11);
    EXPECT_EQ(outline.nodeLines.value("x"), 14);
    EXPECT_EQ(outline.lineNodes.value(14), "x");
    EXPECT_EQ(outline.linkLines.value(4), "m");
    EXPECT_EQ(outline.linkLines.value(7), "b");
    EXPECT_EQ(outline.linkLines.value(8), "e2");
    EXPECT_EQ(outline.linkLines.value(9), "gone");
    EXPECT_EQ(outline.linkLines.value(16), "e1");
    EXPECT_FALSE(outline.linkLines.contains(5)); // attribute lines are not links
    EXPECT_FALSE(outline.lineNodes.contains(17));
}

TEST(Outline, TranslatedParentWordAndFirstHeadingOfARepeatedIdWins)
{
    auto root = makeNode("m", "M", "Model");
    auto first = makeNode("dup", "First", "Class");
    auto inner = makeNode("in", "Inner", "Package");
    auto second = makeNode("dup", "Second", "Class");
    addChild(root, first);
    addChild(root, inner);
    addChild(inner, second);
    const auto outline = BuildContents(*root, root->allNodes(), "Genitore");
    EXPECT_TRUE(outline.text.contains("Genitore: M\r\n"));
    // The root's heading and two empty lines fill 0 to 2, so First stands at 3; the later heading
    // of Second must not overwrite that entry.
    EXPECT_EQ(outline.nodeLines.value("dup"), 3);
}

} // namespace
