#include "analysis/messagenode.h"

#include "model/clocation.h"
#include "model/textliterals.h"

#include <cmath>
#include <limits>
#include <string>

namespace analysis {

using namespace model::literals;

QStringView lifelineOf(const model::CNode &node)
{
    // The general substring search sets up for long texts; names are short, so look at
    // each space and compare what follows it.
    constexpr QStringView marker = u" at time "_sv;
    const QStringView name(node.nodeName());
    const char16_t *text = name.utf16();
    const qsizetype last = name.size() - marker.size();
    for (qsizetype at = 0; at <= last; ++at) {
        if (text[at] == u' '
            && std::char_traits<char16_t>::compare(text + at, marker.utf16(), size_t(marker.size())) == 0)
            return name.left(at);
    }
    return QStringView();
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
    return node.nodeType() == u"Message sender"_sv || node.nodeType() == u"Message recipient"_sv;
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
