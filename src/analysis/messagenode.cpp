#include "analysis/messagenode.h"

#include "model/clocation.h"

#include <cmath>
#include <limits>

namespace analysis {

QString messageNodeName(const model::CNode &node)
{
    const QString &name = node.nodeName();
    const qsizetype at = name.indexOf(QStringLiteral(" at time "));
    return at < 0 ? QString() : name.left(at);
}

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
