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

const std::shared_ptr<CConnection> &CExit::connection() const
{
    static const std::shared_ptr<CConnection> none;
    const auto *held = std::get_if<0>(&m_target);
    return held ? *held : none;
}

const std::shared_ptr<CConnectionEnd> &CExit::connectionEnd() const
{
    static const std::shared_ptr<CConnectionEnd> none;
    const auto *held = std::get_if<1>(&m_target);
    return held ? *held : none;
}

void CExit::setConnection(std::shared_ptr<CConnection> connection)
{
    m_id = connection ? connection->id : QString();
    m_target.emplace<0>(std::move(connection));
}

void CExit::setConnectionEnd(std::shared_ptr<CConnectionEnd> end)
{
    m_id = end ? end->id() : QString();
    m_target.emplace<1>(std::move(end));
}

QString CExit::connectionType() const
{
    if (isEndExit())
        return connectionEnd() ? connectionEnd()->endType : QString();
    return connection() ? connection()->connectionType : QString();
}

QString CExit::name() const
{
    if (isEndExit())
        return connectionEnd() ? connectionEnd()->name() : QString();
    return connection() ? connection()->name : QString();
}

QString CExit::target() const
{
    if (isEndExit())
        return connectionEnd() ? connectionEnd()->target : QString();
    return connection() ? connection()->target : QString();
}

QString CExit::info(const ItemIndex &index) const
{
    if (isEndExit())
        return connectionEnd() ? connectionEnd()->info() : QString();
    return connection() ? connection()->info(index) : QString();
}

} // namespace model
