/*
 * Builds sequence links and their ids, and tells whether a node already has a link. ExistingLinks
 * takes a snapshot of one node's connections for many lookups, while HasLink walks the live list
 * for a single question. AddLink does not update a snapshot, so a pass that keeps one has to
 * insert each new pair itself.
 */
#include "analysis/sequencelinks.h"

#include "model/idsource.h"
#include "model/keyedlist.h"

#include <QStringBuilder>

#include <charconv>

namespace analysis {

ExistingLinks::ExistingLinks(const model::CNode &node)
{
    m_links.reserve(node.connections().count());
    for (const model::CConnection *connection : node.connections())
        insert(connection->connectionType, connection->target);
}

bool ExistingLinks::contains(const QString &connectionType, const QString &target) const
{
    // Most nodes had no links before the pass: skip folding the target for nothing.
    return !m_links.isEmpty() && m_links.contains({connectionType, model::foldKey(target)});
}

// Targets are folded here just as in contains, so ids differing only in case match; the type is
// kept exact.
void ExistingLinks::insert(const QString &connectionType, const QString &target)
{
    m_links.insert({connectionType, model::foldKey(target)});
}

bool HasLink(const model::CNode &node, const QString &connectionType, const QString &target)
{
    for (const model::CConnection *connection : node.connections()) {
        if (connection->connectionType == connectionType
            && connection->target.compare(target, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString NumberedId(const QString &prefix, quint32 number)
{
    // Ten digits hold the largest quint32, 4294967295, so to_chars cannot run out of room and its
    // error code is not checked.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return prefix % u'-' % QLatin1String(digits, end - digits);
}

// With number 3 and fraction 0.25 the id is the prefix followed by "-3-.25".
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
             const QString &name, bool derived)
{
    model::CConnection connection;
    connection.id = id;
    // The link holds the target's id, not a pointer to the node.
    connection.target = to.id();
    connection.connectionType = connectionType;
    connection.name = name;
    connection.derived = derived;
    // Refused when the id is taken; its exit, like the reader's, when an exit has the id.
    return from.AddConnection(std::move(connection)) != nullptr;
}

} // namespace analysis
