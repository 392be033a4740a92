#include "analysis/messagenode.h"

#include "model/clocation.h"

#include <cmath>
#include <limits>

namespace analysis {

QStringView lifelineOf(const model::CNode &node)
{
    const QString &name = node.nodeName();
    const qsizetype at = name.indexOf(QLatin1String(" at time "));
    return at < 0 ? QStringView() : QStringView(name).left(at);
}

QString messageNodeName(const model::CNode &node)
{
    return lifelineOf(node).toString();
}

namespace {

// Plain decimal integers, the common case, without the general number parser.
std::optional<qint64> plainInteger(QStringView word)
{
    if (word.isEmpty() || word.size() > 18)
        return std::nullopt;
    qsizetype i = 0;
    const bool negative = word.front() == u'-';
    if (negative || word.front() == u'+')
        ++i;
    if (i == word.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < word.size(); ++i) {
        const char16_t c = word.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

} // namespace

bool isMessageNode(const model::CNode &node)
{
    return node.nodeType() == u"Message sender" || node.nodeType() == u"Message recipient";
}

std::optional<qint32> nodeTime(const model::CNode &node)
{
    if (!isMessageNode(node))
        return 0;
    const QString &name = node.nodeName();
    const qsizetype space = name.lastIndexOf(u' ');
    const QStringView word = space < 0 ? QStringView(name) : QStringView(name).mid(space + 1);
    if (const auto integer = plainInteger(word)) {
        if (*integer < std::numeric_limits<qint32>::min() || *integer > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return qint32(*integer);
    }
    bool ok = false;
    const double value = word.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = model::roundHalfEven(value);
    if (rounded < double(std::numeric_limits<qint32>::min()) || rounded > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(rounded);
}

} // namespace analysis
