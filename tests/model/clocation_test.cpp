/*
 * Exercises a location that records values per axis and reports their rounded average, plus the
 * rounding helper it depends on. Values go in through setX and setY, which add to a record, or
 * through Move, which starts both records afresh; the tests then read back the averages and the
 * records. Both axes follow the same averaging but differ in which later values they accept, so
 * most cases feed the same numbers to both and expect different results.
 */
#include "model/clocation.h"

#include <gtest/gtest.h>

#include <algorithm>

using model::CLocation;

TEST(CLocation, StartsUnplacedAtTheOrigin)
{
    const CLocation location;
    EXPECT_FALSE(location.placed());
    EXPECT_EQ(location.x(), 0);
    EXPECT_EQ(location.y(), 0);
    EXPECT_TRUE(location.recordedX().empty());
}

TEST(CLocation, SeveralValuesAverageTermByTermWithHalvesToEven)
{
    struct Case {
        std::vector<qint16> given;
        qint16 x;
        qint16 y;
        size_t recordedX;
        size_t recordedY;
    };
    // Each value goes to both setters; x ignores what is 0 or less after the first
    // value, y only exactly 0.
    const Case cases[] = {
        {{0}, 0, 0, 1, 1},
        {{-4}, -4, -4, 1, 1},
        {{10, 30}, 20, 20, 2, 2},
        {{10, 0}, 10, 10, 1, 1},
        {{10, -30}, 10, -10, 1, 2},
        {{1, 2}, 1, 1, 2, 2},       // round(0.5) = 0, then round(0 + 1) = 1
        {{3, 4}, 4, 4, 2, 2},       // round(1.5) = 2, then round(2 + 2) = 4
        {{10, 20, 30}, 20, 20, 3, 3}, // 3, then round(9.67) = 10, then 20
        {{32767, 32767}, 32767, 32767, 2, 2},
        {{-32768, -32768}, -32768, -32768, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.given));
        CLocation location;
        for (const qint16 v : c.given) {
            location.setX(v);
            location.setY(v);
        }
        EXPECT_TRUE(location.placed());
        EXPECT_EQ(location.x(), c.x);
        EXPECT_EQ(location.y(), c.y);
        EXPECT_EQ(location.recordedX().size(), c.recordedX);
        EXPECT_EQ(location.recordedY().size(), c.recordedY);
        const CLocation copy = location;
        EXPECT_TRUE(std::equal(copy.recordedY().begin(), copy.recordedY().end(), location.recordedY().begin(),
                               location.recordedY().end()));
    }
}

TEST(CLocation, MovePlacesDirectlyAndRestartsTheRecord)
{
    CLocation location;
    location.setX(100);
    location.setX(200);
    // Move drops the recorded 100 and 200 and turns the negative x into 0, while y is taken as it
    // is.
    location.Move(-5, 7);
    EXPECT_TRUE(location.placed());
    EXPECT_EQ(location.x(), 0);
    EXPECT_EQ(location.y(), 7);
    EXPECT_EQ(std::vector<qint16>(location.recordedX().begin(), location.recordedX().end()), std::vector<qint16>{0});
    EXPECT_EQ(location.recordedY().size(), 1u);
    location.setX(0); // ignored: there is a recorded value
    // The 0 left by Move counts as a recorded value, so 0 and 10 average to 5 instead of 10
    // standing alone.
    location.setX(10);
    EXPECT_EQ(location.x(), 5);
}

TEST(CLocation, RoundHalfEven)
{
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. The value 2.4999 is no tie and
    // goes to the nearest whole number.
    const std::pair<double, double> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {-2.6, -3}};
    for (const auto &[value, rounded] : cases)
        EXPECT_EQ(model::roundHalfEven(value), rounded) << value;
}

// The two axes keep their extra values in one shared block: neither axis may see the
// other's values, and a copy owns its own block.
TEST(CLocation, AxesKeepTheirOwnRecordsWhenOnlyOneHasSeveralValues)
{
    CLocation location;
    location.setX(10);
    location.setX(30);
    location.setY(5);
    // The parentheses around the braced list keep its comma from splitting the macro's arguments.
    EXPECT_EQ(std::vector<qint16>(location.recordedX().begin(), location.recordedX().end()), (std::vector<qint16>{10, 30}));
    EXPECT_EQ(std::vector<qint16>(location.recordedY().begin(), location.recordedY().end()), std::vector<qint16>{5});

    // Taken while x has two values and y one, so the later growth of both axes must leave this
    // copy's block alone.
    const CLocation copy = location;
    location.setY(7);
    location.setX(50);
    EXPECT_EQ(location.recordedY().size(), 2u);
    EXPECT_EQ(location.recordedX().size(), 3u);
    EXPECT_EQ(copy.recordedX().size(), 2u);
    EXPECT_EQ(std::vector<qint16>(copy.recordedY().begin(), copy.recordedY().end()), std::vector<qint16>{5});
    EXPECT_EQ(copy.x(), 20);
    EXPECT_EQ(copy.y(), 5);

    location.Move(1, 2);
    EXPECT_EQ(std::vector<qint16>(location.recordedX().begin(), location.recordedX().end()), std::vector<qint16>{1});
    EXPECT_EQ(std::vector<qint16>(location.recordedY().begin(), location.recordedY().end()), std::vector<qint16>{2});
    location.setY(4);
    EXPECT_EQ(location.recordedY().size(), 2u);
    EXPECT_EQ(location.recordedX().size(), 1u);
}
