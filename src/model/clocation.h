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

    /// The values given since the location was created or last moved.
    std::span<const qint16> recordedX() const { return m_recordedX.values(); }
    std::span<const qint16> recordedY() const { return m_recordedY.values(); }

private:
    // Nearly every location gets one value per axis: it is kept inline, and only a second
    // value moves them all to the heap.
    class Recorded
    {
    public:
        Recorded() = default;
        Recorded(const Recorded &other) : m_first(other.m_first), m_count(other.m_count)
        {
            if (other.m_all)
                m_all = std::make_unique<std::vector<qint16>>(*other.m_all);
        }
        Recorded &operator=(const Recorded &other)
        {
            if (this != &other)
                *this = Recorded(other);
            return *this;
        }
        Recorded(Recorded &&) noexcept = default;
        Recorded &operator=(Recorded &&) noexcept = default;

        bool empty() const { return m_count == 0; }
        std::span<const qint16> values() const
        {
            if (m_all)
                return std::span<const qint16>(*m_all);
            return std::span<const qint16>(&m_first, m_count);
        }
        void assign(qint16 value)
        {
            m_all.reset();
            m_first = value;
            m_count = 1;
        }
        void append(qint16 value)
        {
            if (m_count == 0) {
                assign(value);
                return;
            }
            if (!m_all)
                m_all = std::make_unique<std::vector<qint16>>(1, m_first);
            m_all->push_back(value);
            ++m_count;
        }

    private:
        qint16 m_first = 0;
        quint16 m_count = 0;
        std::unique_ptr<std::vector<qint16>> m_all;
    };

    qint16 m_x = 0;
    qint16 m_y = 0;
    bool m_placed = false;
    Recorded m_recordedX;
    Recorded m_recordedY;
};

/// One point of a node's polyline.
struct CPoint {
    qint16 x = 0;
    qint16 y = 0;
};

/// Rounds to the nearest whole number, halves to the even neighbour.
double roundHalfEven(double value);

} // namespace model
