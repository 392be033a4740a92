/*
 * Keeps a position as one coordinate per axis together with the values it was computed from. The
 * setters record a value through append and recompute the coordinate from the whole record, while
 * Move sets both coordinates and restarts both records through assign.
 */
#include "clocation.h"

#include <algorithm>
#include <cmath>

namespace model {

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

namespace {

// Rounds after each term, so the result can differ from a mean rounded once at the end: 3 and 3
// give 1.5, rounded to 2, then 3.5, rounded to 4. The values must not be empty.
qint16 runningMean(std::span<const qint16> values)
{
    const double n = double(values.size());
    double running = 0;
    for (const qint16 r : values)
        running = roundHalfEven(running + r / n);
    return qint16(std::clamp(running, -32768.0, 32767.0));
}

} // namespace

CLocation::CLocation(const CLocation &other)
    : m_x(other.m_x), m_y(other.m_y), m_firstX(other.m_firstX), m_firstY(other.m_firstY),
      m_countX(other.m_countX), m_countY(other.m_countY), m_placed(other.m_placed)
{
    if (other.m_overflow)
        m_overflow = std::make_unique<Overflow>(*other.m_overflow);
}

CLocation &CLocation::operator=(const CLocation &other)
{
    if (this != &other)
        *this = CLocation(other);
    return *this;
}

void CLocation::assign(qint16 &first, quint16 &count, int axis, qint16 value)
{
    if (m_overflow) {
        m_overflow->axes[axis].clear();
        m_overflow->axes[axis].shrink_to_fit();
        // The heap block is shared, so it goes only when the other axis has no values in it
        // either.
        if (m_overflow->axes[1 - axis].empty())
            m_overflow.reset();
    }
    first = value;
    count = 1;
}

void CLocation::append(qint16 &first, quint16 &count, int axis, qint16 value)
{
    if (count == 0) {
        assign(first, count, axis, value);
        return;
    }
    if (!m_overflow)
        m_overflow = std::make_unique<Overflow>();
    std::vector<qint16> &all = m_overflow->axes[axis];
    // On the second value the inline first one is copied over, so that the vector holds the full
    // record.
    if (all.empty())
        all.push_back(first);
    all.push_back(value);
    ++count;
}

void CLocation::setX(qint16 newX)
{
    if (m_countX != 0 && newX <= 0)
        return;
    append(m_firstX, m_countX, 0, newX);
    m_x = recordedX().size() == 1 ? newX : runningMean(recordedX());
    m_placed = true;
}

void CLocation::setY(qint16 newY)
{
    if (m_countY != 0 && newY == 0)
        return;
    append(m_firstY, m_countY, 1, newY);
    m_y = recordedY().size() == 1 ? newY : runningMean(recordedY());
    m_placed = true;
}

void CLocation::Move(int newX, int newY)
{
    m_x = qint16(std::clamp(newX, 0, 32767));
    m_y = qint16(std::clamp(newY, 0, 32767));
    m_placed = true;
    assign(m_firstX, m_countX, 0, m_x);
    assign(m_firstY, m_countY, 1, m_y);
}

} // namespace model
