#include "cconnection.h"

#include "cconnectionend.h"
#include "cexit.h"
#include "cnode.h"

namespace model {

QString CConnection::info(const ItemIndex &index) const
{
    const auto item = index.find(target);
    if (!item)
        return QString();
    if (item->isConnectionEnd())
        return static_cast<const CConnectionEnd &>(*item).info();
    return name + QStringLiteral("\r\n");
}

qint16 CConnectionEnd::x() const { return m_parent ? m_parent->location().x() : 0; }
qint16 CConnectionEnd::y() const { return m_parent ? m_parent->location().y() : 0; }
QString CConnectionEnd::nodeID() const { return m_parent ? m_parent->id() : QString(); }
QString CConnectionEnd::nodeName() const { return m_parent ? m_parent->name() : QString(); }

QString CConnectionEnd::nameFromFarEnd(const ItemIndex &index) const
{
    const auto item = index.find(other);
    return item ? item->name() : QString();
}

QString CConnectionEnd::info() const
{
    QString text = m_name + QStringLiteral("\r\nType: ") + endType + QStringLiteral("\r\n");
    if (!direction.isEmpty())
        text += QStringLiteral("Direction: ") + direction + QStringLiteral("\r\n");
    if (!multiplicity.isEmpty())
        text += QStringLiteral("Multiplicity: ") + multiplicity + QStringLiteral("\r\n");
    if (!aggregation.isEmpty())
        text += QStringLiteral("Aggregation: ") + aggregation;
    return text;
}

void CConnectionEnd::RemoveConnectionsTo(const CNode &)
{
    if (m_parent)
        m_parent->RemoveConnectionEnd(*this);
}

void CExit::setConnection(std::shared_ptr<CConnection> connection)
{
    m_end.reset();
    m_connection = std::move(connection);
    m_id = m_connection ? m_connection->id : QString();
    m_isEndExit = false;
}

void CExit::setConnectionEnd(std::shared_ptr<CConnectionEnd> end)
{
    m_connection.reset();
    m_end = std::move(end);
    m_id = m_end ? m_end->id() : QString();
    m_isEndExit = true;
}

QString CExit::connectionType() const
{
    if (m_isEndExit)
        return m_end ? m_end->endType : QString();
    return m_connection ? m_connection->connectionType : QString();
}

QString CExit::name() const
{
    if (m_isEndExit)
        return m_end ? m_end->name() : QString();
    return m_connection ? m_connection->name : QString();
}

QString CExit::target() const
{
    if (m_isEndExit)
        return m_end ? m_end->target : QString();
    return m_connection ? m_connection->target : QString();
}

QString CExit::info(const ItemIndex &index) const
{
    if (m_isEndExit)
        return m_end ? m_end->info() : QString();
    return m_connection ? m_connection->info(index) : QString();
}

} // namespace model
