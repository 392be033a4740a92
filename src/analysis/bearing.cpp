/*
 * Measures the direction between two points in degrees and sorts degrees into eight compass
 * sectors or sixteen ring positions. Bearing reports −1 when there is no usable direction; the
 * other functions do not test for it, so callers check first.
 */
#include "analysis/bearing.h"

#include "model/clocation.h"

#include <cmath>
#include <limits>

namespace analysis {

namespace {

bool fitsIn16Bits(int value)
{
    return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
}

} // namespace

qint16 Bearing(int x1, int y1, int x2, int y2)
{
    // Equal points have no direction, and the dx == 0 branch below would otherwise report them as
    // north.
    if (x1 == x2 && y1 == y2)
        return -1;
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (!fitsIn16Bits(dx) || !fitsIn16Bits(dy))
        return -1;
    double angle = 0;
    // The constant is 3.142 rather than pi on purpose: the sector boundaries users have
    // learned depend on it. Evaluated left to right as written.
    if (dx > 0)
        angle = std::atan(double(dy) / double(dx)) * 180 / 3.142 + 90;
    else if (dx < 0)
        angle = std::atan(double(dy) / double(dx)) * 180 / 3.142 + 270;
    else
        angle = dy > 0 ? 180 : 0;
    return qint16(model::roundHalfEven(angle));
}

int CompassIndexOfBearing(int bearing)
{
    // The added sixteenth centres each sector on its direction: 22 gives 0.99, sector 0 (north),
    // while 23 gives 1.01, sector 1. From 338 on the result is 8, which wraps to north.
    int sector = int(std::floor((double(bearing) / 360 + 1.0 / 16) * 8));
    if (sector == 8)
        sector = 0;
    return sector + 1;
}

int RingPositionOfBearing(int bearing)
{
    // North is position 2, so 90 gives 4 + 2 = 6, and 315 gives 16, which wraps to 0.
    int position = int(model::roundHalfEven(double(bearing) / 360 * 16 + 2));
    if (position > 15)
        position -= 16;
    return position;
}

QLatin1String CompassDirectionName(int direction)
{
    static const char *const names[] = {"north", "north-east", "east", "south-east",
                                        "south", "south-west", "west", "north-west"};
    return direction >= 1 && direction <= 8 ? QLatin1String(names[direction - 1]) : QLatin1String();
}

} // namespace analysis
