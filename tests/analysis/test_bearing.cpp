/*
 * Checks how the direction from one point to another becomes whole degrees, and how a degree value
 * falls into 8 compass sectors or 16 ring positions. A table of point pairs drives the degree
 * calculation, and two plain tests step over the sector edges from both sides. The value -1,
 * expected when no direction is given, is also an input of both sector functions, where it lands
 * in the same sector as 0.
 */
#include "analysis/bearing.h"

#include <gtest/gtest.h>

#include <tuple>

using analysis::Bearing;
using analysis::CompassIndexOfBearing;
using analysis::RingPositionOfBearing;

namespace {

struct BearingCase {
    int x1, y1, x2, y2;
    int bearing;
};

class BearingTable : public testing::TestWithParam<BearingCase> {};

TEST_P(BearingTable, GivesWholeDegreesClockwiseFromNorth)
{
    const BearingCase c = GetParam();
    EXPECT_EQ(Bearing(c.x1, c.y1, c.x2, c.y2), c.bearing);
}

// Y grows downwards, so (10, 10) to (10, 20) points south and gives 180. The 16-bit limit applies
// to each difference, not to the coordinates: 32767 - (-32768) = 65535 gives -1, while 12767 -
// (-20000) = 32767 just fits and gives 180.
INSTANTIATE_TEST_SUITE_P(
    Cases, BearingTable,
    testing::Values(BearingCase{10, 10, 20, 10, 90}, BearingCase{10, 10, 10, 20, 180}, BearingCase{10, 10, 10, 0, 0},
                    BearingCase{10, 10, 0, 10, 270}, BearingCase{10, 10, 20, 20, 135}, BearingCase{10, 10, 0, 0, 315},
                    BearingCase{10, 10, 20, 0, 45}, BearingCase{10, 10, 0, 20, 225},
                    // 3.142 instead of pi moves this case from 2 to 3 degrees.
                    BearingCase{0, 0, 1, -23, 3},
                    // Just west of north rounds up to 360.
                    BearingCase{0, 0, -1, -1000, 360},
                    // Equal points.
                    BearingCase{5, 5, 5, 5, -1},
                    // Differences that do not fit in 16 bits.
                    BearingCase{-32768, 0, 32767, 0, -1}, BearingCase{0, 32767, 0, -2, -1},
                    BearingCase{0, -20000, 0, 12767, 180}));

TEST(BearingSectors, CompassBoundaries)
{
    // Sectors are 45 degrees wide and centred on their direction, so the first edge lies at 22.5:
    // 22 is still index 1 and 23 is index 2. Index 1 spans north, from 338 through 360 and on to
    // 22.
    const std::tuple<int, int> cases[] = {{-1, 1},  {0, 1},   {22, 1},  {23, 2},  {67, 2},  {68, 3},  {112, 3},
                                          {113, 4}, {157, 4}, {158, 5}, {202, 5}, {203, 6}, {247, 6}, {248, 7},
                                          {292, 7}, {293, 8}, {337, 8}, {338, 1}, {360, 1}};
    for (const auto &[bearing, index] : cases)
        EXPECT_EQ(CompassIndexOfBearing(bearing), index) << "bearing " << bearing;
}

TEST(BearingSectors, RingBoundaries)
{
    // Sectors are 22.5 degrees wide with north in the middle of position 2, which puts the first
    // edges at 11.25 and 33.75. The numbering wraps from 15 to 0 between 303 and 304.
    const std::tuple<int, int> cases[] = {{-1, 2},   {0, 2},    {11, 2},   {12, 3},   {33, 3},   {34, 4},
                                          {56, 4},   {57, 5},   {78, 5},   {79, 6},   {101, 6},  {102, 7},
                                          {123, 7},  {124, 8},  {146, 8},  {147, 9},  {168, 9},  {169, 10},
                                          {191, 10}, {192, 11}, {213, 11}, {214, 12}, {236, 12}, {237, 13},
                                          {258, 13}, {259, 14}, {281, 14}, {282, 15}, {303, 15}, {304, 0},
                                          {326, 0},  {327, 1},  {348, 1},  {349, 2},  {360, 2}};
    for (const auto &[bearing, position] : cases)
        EXPECT_EQ(RingPositionOfBearing(bearing), position) << "bearing " << bearing;
}

} // namespace
