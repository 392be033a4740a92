#pragma once

#include <QtGlobal>

#include <memory>
#include <span>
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

    CLocation() = default;
    CLocation(const CLocation &other);
    CLocation &operator=(const CLocation &other);
    CLocation(CLocation &&) noexcept = default;
    CLocation &operator=(CLocation &&) noexcept = default;

    /// The values given since the location was created or last moved.
    std::span<const qint16> recordedX() const { return values(m_firstX, m_countX, 0); }
    std::span<const qint16> recordedY() const { return values(m_firstY, m_countY, 1); }

private:
    // Nearly every location gets one value per axis: it is kept inline, and only a second
    // value on an axis moves that axis's values to the heap. Both axes share one heap
    // block, so a location costs a single pointer beyond its inline values.
    struct Overflow {
        std::vector<qint16> axes[2];
    };
    std::span<const qint16> values(const qint16 &first, quint16 count, int axis) const
    {
        if (m_overflow && !m_overflow->axes[axis].empty())
            return std::span<const qint16>(m_overflow->axes[axis]);
        return std::span<const qint16>(&first, count);
    }
    void assign(qint16 &first, quint16 &count, int axis, qint16 value);
    void append(qint16 &first, quint16 &count, int axis, qint16 value);

    qint16 m_x = 0;
    qint16 m_y = 0;
    qint16 m_firstX = 0;
    qint16 m_firstY = 0;
    quint16 m_countX = 0;
    quint16 m_countY = 0;
    bool m_placed = false;
    std::unique_ptr<Overflow> m_overflow;
};

/// One point of a node's polyline.
struct CPoint {
    qint16 x = 0;
    qint16 y = 0;
};

/// Rounds to the nearest whole number, halves to the even neighbour.
double roundHalfEven(double value);

} // namespace model
