/*
 * Compares a small vector replacement with the behaviour of a standard vector, first by contents
 * and capacity, then by counting the references its items hold.
 */
#include "model/compactvector.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

using model::CompactVector;

namespace {

// Copies the items into a standard vector, which can be compared with a braced list.
std::vector<QString> texts(const CompactVector<QString> &v)
{
    return std::vector<QString>(v.begin(), v.end());
}

} // namespace

TEST(CompactVector, GrowsCopiesMovesAndAssignsLikeAVector)
{
    CompactVector<QString> v;
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(v.begin(), v.end());
    for (int i = 0; i < 9; ++i)
        v.push_back(QString::number(i));
    v.emplace_back(v.front()); // refers to an item while the block grows
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v.back(), u"0");
    EXPECT_EQ(v[4], u"4");

    CompactVector<QString> copy = v;
    copy[0] = QStringLiteral("changed");
    EXPECT_EQ(v[0], u"0");
    CompactVector<QString> moved = std::move(copy);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(moved[0], u"changed");
    moved = v;
    EXPECT_EQ(texts(moved), texts(v));
    // Self-assignment must not free the block before copying from it.
    moved = moved;
    EXPECT_EQ(moved.size(), 10u);

    moved = std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(texts(moved), (std::vector<QString>{"a", "b"}));
    // Capacity is exact here: reserve gives precisely 100, shrink_to_fit cuts it to the two items
    // held, and clear gives up the block altogether, where a standard vector would normally keep
    // it.
    moved.reserve(100);
    EXPECT_EQ(moved.capacity(), 100u);
    moved.shrink_to_fit();
    EXPECT_EQ(moved.capacity(), 2u);
    moved.pop_back();
    EXPECT_EQ(texts(moved), std::vector<QString>{"a"});
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(moved.capacity(), 0u);
    const CompactVector<QString> listed{QStringLiteral("x"), QStringLiteral("y")};
    EXPECT_EQ(texts(listed), (std::vector<QString>{"x", "y"}));
}

TEST(CompactVector, ReleasesEveryItemItHolds)
{
    auto shared = std::make_shared<int>(1);
    {
        CompactVector<std::shared_ptr<int>> v;
        for (int i = 0; i < 5; ++i)
            v.push_back(shared);
        CompactVector<std::shared_ptr<int>> copy = v;
        // One reference is the local pointer's and five belong to each vector, 11 in all. Clearing
        // the copy leaves 6, and the end of the block leaves 1; a lost or doubled destructor call
        // would shift these counts.
        EXPECT_EQ(shared.use_count(), 11);
        copy.shrink_to_fit();
        copy.clear();
        EXPECT_EQ(shared.use_count(), 6);
    }
    EXPECT_EQ(shared.use_count(), 1);
}
