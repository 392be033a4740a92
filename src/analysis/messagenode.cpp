/*
 * Takes a node's name apart as text such as "A at time 5". The lifeline is read from the front, up
 * to the first marker, and the time from the back, after the last space, so either can be found
 * without the other.
 */
#include "analysis/messagenode.h"

#include "documents/diagramvalues.h"
#include "model/textliterals.h"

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
    // Last start at which the whole marker still fits. It is negative for a shorter name, so the
    // loop does not run and the comparison stays inside the text.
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

bool isMessageNode(const model::CNode &node)
{
    return node.nodeType() == u"Message sender"_sv || node.nodeType() == u"Message recipient"_sv;
}

std::optional<qint32> nodeTime(const model::CNode &node)
{
    if (!isMessageNode(node))
        return 0;
    const QString &name = node.nodeName();
    // Without a space the whole name is the word; a trailing space leaves an empty one.
    const qsizetype space = name.lastIndexOf(u' ');
    const QStringView word = space < 0 ? QStringView(name) : QStringView(name).mid(space + 1);
    return documents::ParseWholeNumber(word);
}

} // namespace analysis
