#pragma once

#include <QLatin1String>

namespace analysis {

/// Compass bearing in whole degrees from (x1, y1) to (x2, y2) on a plane whose y grows
/// downwards: 0 north, 90 east, up to 360 just west of north. −1 for equal points and
/// for coordinate differences that do not fit in 16 bits.
qint16 Bearing(int x1, int y1, int x2, int y2);

/// Compass index 1 (north) to 8 (north-west) for a bearing.
int CompassIndexOfBearing(int bearing);

/// The English name of compass index 1 to 8 ("north" .. "north-west"), the key of its text in
/// the language tables; empty outside 1 to 8.
QLatin1String CompassDirectionName(int direction);

/// Ring position 0 to 15 (clockwise from the north-west corner) for a bearing.
int RingPositionOfBearing(int bearing);

} // namespace analysis
