/*
 * Supplies ticks and random fractions from the running system, and writes fractions as short text.
 */
#include "idsource.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

namespace model {

namespace {

class SystemIdSource final : public IdSource
{
public:
    SystemIdSource() { m_timer.start(); }
    // Wraps to 0 after 2^32 ms, about 49.7 days.
    quint32 tickCount() override { return quint32(m_timer.elapsed()); }
    double randomFraction() override { return QRandomGenerator::global()->generateDouble(); }

private:
    QElapsedTimer m_timer;
};

} // namespace

IdSource &IdSource::system()
{
    // Built on the first call, which is also when its timer starts.
    static SystemIdSource source;
    return source;
}

int fractionDigits(double fraction, char16_t *out)
{
    // Seven digits, as a fraction without its leading zero: 0.25 -> ".25".
    qint64 scaled = qBound(qint64(0), qint64(fraction * 1e7), qint64(9999999));
    out[0] = u'.';
    for (int i = 7; i >= 1; --i) {
        out[i] = char16_t(u'0' + scaled % 10);
        scaled /= 10;
    }
    int length = 8;
    // Stops at length 2 to keep one digit: 0.25 gives ".2500000", cut to ".25", while 0 gives
    // ".0".
    while (length > 2 && out[length - 1] == u'0')
        --length;
    return length;
}

QString fractionText(double fraction)
{
    char16_t digits[8];
    const int length = fractionDigits(fraction, digits);
    // The buffer has no terminator, so the length must be passed.
    return QString(reinterpret_cast<const QChar *>(digits), length);
}

} // namespace model
