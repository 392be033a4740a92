#include "cexit.h"

#include "cconnection.h"
#include "cconnectionend.h"

namespace model {

void CExit::setConnection(CConnection *connection)
{
    m_connection = connection;
    m_end = nullptr;
    m_id = connection ? connection->id : QString();
}

void CExit::setConnectionEnd(CConnectionEnd *end)
{
    m_connection = nullptr;
    m_end = end;
    m_id = end ? end->id() : QString();
}

const QString &CExit::connectionType() const
{
    static const QString none;
    if (m_end)
        return m_end->endType;
    return m_connection ? m_connection->connectionType : none;
}

QString CExit::name() const
{
    if (m_end)
        return m_end->name();
    return m_connection ? m_connection->name : QString();
}

QString CExit::target() const
{
    if (m_end)
        return m_end->target;
    return m_connection ? m_connection->target : QString();
}

QString CExit::info(const ItemIndex &index) const
{
    if (m_end)
        return m_end->info();
    return m_connection ? m_connection->info(index) : QString();
}

} // namespace model
