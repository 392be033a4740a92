#include "clocation.h"

#include <algorithm>
#include <cmath>

namespace model {

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

namespace {

qint16 runningMean(std::span<const qint16> values)
{
    const double n = double(values.size());
    double running = 0;
    for (const qint16 r : values)
        running = roundHalfEven(running + r / n);
    return qint16(std::clamp(running, -32768.0, 32767.0));
}

} // namespace

void CLocation::setX(qint16 newX)
{
    if (!m_recordedX.empty() && newX <= 0)
        return;
    m_recordedX.append(newX);
    m_x = m_recordedX.values().size() == 1 ? newX : runningMean(m_recordedX.values());
    m_placed = true;
}

void CLocation::setY(qint16 newY)
{
    if (!m_recordedY.empty() && newY == 0)
        return;
    m_recordedY.append(newY);
    m_y = m_recordedY.values().size() == 1 ? newY : runningMean(m_recordedY.values());
    m_placed = true;
}

void CLocation::Move(int newX, int newY)
{
    m_x = qint16(std::clamp(newX, 0, 32767));
    m_y = qint16(std::clamp(newY, 0, 32767));
    m_placed = true;
    m_recordedX.assign(m_x);
    m_recordedY.assign(m_y);
}

} // namespace model
