/*
 * Forwards each question about an exit to the connection or connection end it points at, and keeps
 * no copy of the answers. The setters leave at most one of the two pointers set; the getters test
 * the end first, then the connection, and fall back to an empty value when neither is set.
 */
#include "cexit.h"

#include "cconnection.h"
#include "cconnectionend.h"

namespace model {

void CExit::setConnection(CConnection *connection)
{
    m_connection = connection;
    m_end = nullptr;
}

void CExit::setConnectionEnd(CConnectionEnd *end)
{
    m_connection = nullptr;
    m_end = end;
}

const QString &CExit::id() const
{
    // Static because the method returns a reference, which must outlive the call even when the
    // exit stands for nothing.
    static const QString none;
    if (m_end)
        return m_end->id();
    return m_connection ? m_connection->id : none;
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

ResolvedTarget::Found CExit::resolvedTarget(const ItemIndex &index) const
{
    if (m_end)
        return m_end->resolvedTarget(index);
    return m_connection ? m_connection->resolvedTarget(index) : ResolvedTarget::Found{};
}

QString CExit::info(const ItemIndex &index) const
{
    if (m_end)
        return m_end->info();
    return m_connection ? m_connection->info(index) : QString();
}

} // namespace model
