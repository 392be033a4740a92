#include "analysis/sequencelinks.h"

#include "model/keyedlist.h"

namespace analysis {

ExistingLinks::ExistingLinks(const model::CNode &node)
{
    m_links.reserve(node.connections().count());
    for (const auto &connection : node.connections())
        insert(connection->connectionType, connection->target);
}

QString ExistingLinks::keyOf(const QString &connectionType, const QString &target)
{
    return connectionType + QChar(u'\0') + model::foldKey(target);
}

bool ExistingLinks::contains(const QString &connectionType, const QString &target) const
{
    return m_links.contains(keyOf(connectionType, target));
}

void ExistingLinks::insert(const QString &connectionType, const QString &target)
{
    m_links.insert(keyOf(connectionType, target));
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

bool AddLink(model::CNode &from, const QString &id, const model::CNode &to, const QString &connectionType,
             const QString &name)
{
    if (from.connections().contains(id))
        return false;
    auto connection = std::make_shared<model::CConnection>();
    connection->id = id;
    connection->target = to.id();
    connection->connectionType = connectionType;
    connection->name = name;
    from.AddConnection(connection);
    return true;
}

} // namespace analysis
