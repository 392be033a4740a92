#include "clocation.h"

#include <algorithm>
#include <cmath>

namespace model {

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

namespace {

qint16 runningMean(const std::vector<qint16> &values)
{
    const double n = double(values.size());
    double running = 0;
    for (const qint16 r : values)
        running = roundHalfEven(running + r / n);
    return qint16(std::clamp(running, -32768.0, 32767.0));
}

void record(std::vector<qint16> &recorded, qint16 &coordinate, qint16 value)
{
    if (recorded.empty()) {
        coordinate = value;
        recorded.push_back(value);
        return;
    }
    recorded.push_back(value);
    coordinate = runningMean(recorded);
}

} // namespace

void CLocation::setX(qint16 newX)
{
    if (!m_recordedX.empty() && newX <= 0)
        return;
    record(m_recordedX, m_x, newX);
    m_placed = true;
}

void CLocation::setY(qint16 newY)
{
    if (!m_recordedY.empty() && newY == 0)
        return;
    record(m_recordedY, m_y, newY);
    m_placed = true;
}

void CLocation::Move(int newX, int newY)
{
    m_x = qint16(std::clamp(newX, 0, 32767));
    m_y = qint16(std::clamp(newY, 0, 32767));
    m_placed = true;
    m_recordedX.assign(1, m_x);
    m_recordedY.assign(1, m_y);
}

} // namespace model
