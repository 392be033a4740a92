#pragma once

#include "model/idsource.h"

#include <vector>

// A tick count and a series of fractions chosen by the test (the last one repeats).
class FixedIdSource final : public model::IdSource
{
public:
    explicit FixedIdSource(quint32 tick = 1234, std::vector<double> fractions = {0.5}) : m_tick(tick), m_fractions(std::move(fractions)) {}
    quint32 tickCount() override { return m_tick; }
    double randomFraction() override
    {
        const double value = m_fractions[m_next];
        if (m_next + 1 < m_fractions.size())
            ++m_next;
        return value;
    }

private:
    quint32 m_tick;
    std::vector<double> m_fractions;
    size_t m_next = 0;
};
