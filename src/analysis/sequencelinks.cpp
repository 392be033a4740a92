#include "analysis/sequencelinks.h"

#include "model/cexit.h"
#include "model/idsource.h"
#include "model/keyedlist.h"

#include <QStringBuilder>

#include <charconv>

namespace analysis {

ExistingLinks::ExistingLinks(const model::CNode &node)
{
    m_links.reserve(node.connections().count());
    for (const auto &connection : node.connections())
        insert(connection->connectionType, connection->target);
}

bool ExistingLinks::contains(const QString &connectionType, const QString &target) const
{
    // Most nodes had no links before the pass: skip folding the target for nothing.
    return !m_links.isEmpty() && m_links.contains({connectionType, model::foldKey(target)});
}

void ExistingLinks::insert(const QString &connectionType, const QString &target)
{
    m_links.insert({connectionType, model::foldKey(target)});
}

bool HasLink(const model::CNode &node, const QString &connectionType, const QString &target)
{
    for (const auto &connection : node.connections()) {
        if (connection->connectionType == connectionType
            && connection->target.compare(target, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString NumberedId(const QString &prefix, quint32 number)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return prefix % u'-' % QLatin1String(digits, end - digits);
}

QString NumberedFractionId(const QString &prefix, quint32 number, double fraction)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    char16_t decimals[8];
    const int length = model::fractionDigits(fraction, decimals);
    return prefix % u'-' % QLatin1String(digits, end - digits) % u'-'
        % QStringView(decimals, length);
}

bool AddLink(model::CNode &from, const QString &id, const model::CNode &to, const QString &connectionType,
             const QString &name)
{
    // Connection and exit in one allocation, as the reader makes them: links run to
    // hundreds of thousands on a large sequence diagram. The lists take over the
    // pointers made here rather than copies of them.
    auto pair = model::MakeConnectionWithExit();
    model::CConnection &connection = *pair.item;
    connection.id = id;
    connection.target = to.id();
    connection.connectionType = connectionType;
    connection.name = name;
    model::LinkExit(pair);
    if (!from.connections().add(std::move(pair.item), id))
        return false; // the id is taken: nothing was added
    from.exits().add(std::move(pair.exit), id); // refused, like the reader's, when an exit has the id
    return true;
}

} // namespace analysis
