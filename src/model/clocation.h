#pragma once

#include <QtGlobal>

#include <vector>

namespace model {

/// A node's position on the diagram plane; several given coordinates are averaged.
class CLocation
{
public:
    bool placed() const { return m_placed; }
    qint16 x() const { return m_x; }
    qint16 y() const { return m_y; }
    /// Records newX; after the first value, values of 0 or less are ignored.
    void setX(qint16 newX);
    /// Records newY; after the first value, only exactly 0 is ignored.
    void setY(qint16 newY);
    /// Places the location directly; negative arguments become 0.
    void Move(int newX, int newY);

    const std::vector<qint16> &recordedX() const { return m_recordedX; }
    const std::vector<qint16> &recordedY() const { return m_recordedY; }

private:
    qint16 m_x = 0;
    qint16 m_y = 0;
    bool m_placed = false;
    std::vector<qint16> m_recordedX;
    std::vector<qint16> m_recordedY;
};

/// One point of a node's polyline.
struct CPoint {
    qint16 x = 0;
    qint16 y = 0;
};

/// Rounds to the nearest whole number, halves to the even neighbour.
double roundHalfEven(double value);

} // namespace model
