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
    qint64 scaled = qBound(qint64(0), qint64(fraction * 1e7), qint64(9999999));
    char16_t digits[8] = {u'.'};
    for (int i = 7; i >= 1; --i) {
        digits[i] = char16_t(u'0' + scaled % 10);
        scaled /= 10;
    }
    int length = 8;
    while (length > 2 && digits[length - 1] == u'0')
        --length;
    return QString(reinterpret_cast<const QChar *>(digits), length);
}

} // namespace model
