#include "modeltest.h"

#include "model/cconnection.h"
#include "model/cconnectionend.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

using model::CDiagramItem;
using model::ItemIndex;

namespace {

struct Diagram {
    ItemIndex index;
    std::vector<model::CNode *> nodes;
    model::CConnection link = modeltest::connection(QStringLiteral("link"), QStringLiteral("k5"));

    // `count` nodes k1..k<count>: up to 8 the index is searched directly, past that hashed.
    explicit Diagram(int count)
    {
        for (int i = 1; i <= count; ++i) {
            nodes.push_back(modeltest::node(QStringLiteral("k%1").arg(i), QStringLiteral("Class")));
            index.add(nodes.back(), nodes.back()->id());
        }
    }
    model::CNode *node(int i) const { return nodes[size_t(i - 1)]; }
};

} // namespace

// A link looked up once and again after each change to the index (or to its own target)
// names what a fresh lookup names, and never an item the index lost.
TEST(ResolvedTarget, EveryChangeToTheIndexOrTheIdIsSeen)
{
    for (const int count : {6, 12}) {
        SCOPED_TRACE(count);
        Diagram d(count);
        std::vector<ItemIndex::Taken> taken;
        const struct {
            const char *change;
            std::function<void()> make;
            std::function<CDiagramItem *()> expected;
        } steps[] = {
            {"first lookup", [] {}, [&] { return d.node(5); }},
            {"another node added", [&] { d.index.add(modeltest::node("extra"), "extra"); }, [&] { return d.node(5); }},
            {"the target removed", [&] { d.index.remove("K5"); }, [] { return nullptr; }},
            {"the target added again", [&] { d.index.add(d.node(5), "k5"); }, [&] { return d.node(5); }},
            {"another node removed", [&] { d.index.remove("k3"); }, [&] { return d.node(5); }},
            {"the target taken out", [&] { taken = d.index.takeIf([&](const CDiagramItem *item) { return item == d.node(5); }); },
             [] { return nullptr; }},
            {"and put back", [&] { d.index.putBack(taken); }, [&] { return d.node(5); }},
            {"another id in the same link", [&] { d.link.target = QStringLiteral("K2"); }, [&] { return d.node(2); }},
            {"an id nothing has", [&] { d.link.target = QStringLiteral("k99"); }, [] { return nullptr; }},
            {"that id added", [&] { d.index.add(d.node(4), "K99"); }, [&] { return d.node(4); }},
            {"the list reordered",
             [&] {
                 std::vector<quint32> order(size_t(d.index.count()));
                 std::iota(order.rbegin(), order.rend(), 0u);
                 d.index.reorder(order);
             },
             [&] { return d.node(4); }},
            {"the list cleared", [&] { d.index.clear(); }, [] { return nullptr; }},
        };
        for (const auto &step : steps) {
            SCOPED_TRACE(step.change);
            step.make();
            EXPECT_EQ(d.link.targetItem(d.index), step.expected());
            EXPECT_EQ(d.link.targetItem(d.index), d.index.find(d.link.target));
        }
    }
}

// What a link found in one list is no answer for another, for a copy, or for a list moved
// away from.
TEST(ResolvedTarget, AnAnswerBelongsToItsList)
{
    Diagram d(12);
    ASSERT_EQ(d.link.targetItem(d.index), d.node(5));
    ItemIndex other;
    model::CNode *stranger = modeltest::node("k5");
    other.add(stranger, "k5");
    EXPECT_EQ(d.link.targetItem(other), stranger);
    EXPECT_EQ(d.link.targetItem(d.index), d.node(5));

    ItemIndex copy = d.index;
    copy.remove("k5");
    EXPECT_EQ(d.link.targetItem(copy), nullptr);
    EXPECT_EQ(d.link.targetItem(d.index), d.node(5));

    ItemIndex moved = std::move(d.index);
    EXPECT_EQ(d.link.targetItem(moved), d.node(5));
    EXPECT_EQ(d.link.targetItem(d.index), nullptr);
}

// An end is told from a node without reading the item again.
TEST(ResolvedTarget, TellsEndsFromNodes)
{
    Diagram d(3);
    model::CNode *association = modeltest::node("assoc", "Association");
    model::CConnectionEnd *end = modeltest::addEnd(*association, "assoc-end", "k1");
    d.index.add(end, end->id());
    d.link.target = QStringLiteral("assoc-end");
    EXPECT_EQ(d.link.resolvedTarget(d.index).item, end);
    EXPECT_TRUE(d.link.resolvedTarget(d.index).connectionEnd);
    EXPECT_EQ(end->resolvedTarget(d.index).item, d.node(1));
    EXPECT_FALSE(end->resolvedTarget(d.index).connectionEnd);
}
