#include "idsource.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

namespace model {

namespace {

class SystemIdSource final : public IdSource
{
public:
    SystemIdSource() { m_timer.start(); }
    quint32 tickCount() override { return quint32(m_timer.elapsed()); }
    double randomFraction() override { return QRandomGenerator::global()->generateDouble(); }

private:
    QElapsedTimer m_timer;
};

} // namespace

IdSource &IdSource::system()
{
    static SystemIdSource source;
    return source;
}

QString fractionText(double fraction)
{
    // Seven digits, as a fraction without its leading zero: 0.25 -> ".25".
    const qint64 scaled = qBound(qint64(0), qint64(fraction * 1e7), qint64(9999999));
    QString digits = QString::number(scaled).rightJustified(7, u'0');
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    return u'.' + digits;
}

} // namespace model
