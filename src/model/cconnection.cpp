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

namespace {

template <typename T>
struct Together {
    T item;
    CExit exit;
};

template <typename T>
WithExit<T> makeTogether()
{
    auto block = std::make_shared<Together<T>>();
    return WithExit<T>{std::shared_ptr<T>(block, &block->item), std::shared_ptr<CExit>(block, &block->exit)};
}

} // namespace

WithExit<CConnection> MakeConnectionWithExit() { return makeTogether<CConnection>(); }
WithExit<CConnectionEnd> MakeConnectionEndWithExit() { return makeTogether<CConnectionEnd>(); }

void LinkExit(const WithExit<CConnection> &pair)
{
    pair.exit->m_id = pair.item->id;
    pair.exit->m_target.emplace<2>(CExit::Partner<CConnection>{pair.item, pair.item.get()});
}

void LinkExit(const WithExit<CConnectionEnd> &pair)
{
    pair.exit->m_id = pair.item->id();
    pair.exit->m_target.emplace<3>(CExit::Partner<CConnectionEnd>{pair.item, pair.item.get()});
}

CExit::Target CExit::owning() const
{
    switch (m_target.index()) {
    case 2:
        return std::get<2>(m_target).weak.lock();
    case 3:
        return std::get<3>(m_target).weak.lock();
    default:
        return m_target;
    }
}

const CConnection *CExit::heldConnection() const
{
    if (const auto *owned = std::get_if<0>(&m_target))
        return owned->get();
    if (const auto *partner = std::get_if<2>(&m_target))
        return partner->get();
    return nullptr;
}

const CConnectionEnd *CExit::heldConnectionEnd() const
{
    if (const auto *owned = std::get_if<1>(&m_target))
        return owned->get();
    if (const auto *partner = std::get_if<3>(&m_target))
        return partner->get();
    return nullptr;
}

std::shared_ptr<CConnection> CExit::connection() const
{
    if (const auto *owned = std::get_if<0>(&m_target))
        return *owned;
    if (const auto *partner = std::get_if<2>(&m_target))
        return partner->weak.lock();
    return nullptr;
}

std::shared_ptr<CConnectionEnd> CExit::connectionEnd() const
{
    if (const auto *owned = std::get_if<1>(&m_target))
        return *owned;
    if (const auto *partner = std::get_if<3>(&m_target))
        return partner->weak.lock();
    return nullptr;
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

const QString &CExit::connectionType() const
{
    static const QString none;
    if (isEndExit()) {
        const CConnectionEnd *end = heldConnectionEnd();
        return end ? end->endType : none;
    }
    const CConnection *connection = heldConnection();
    return connection ? connection->connectionType : none;
}

QString CExit::name() const
{
    if (isEndExit()) {
        const CConnectionEnd *end = heldConnectionEnd();
        return end ? end->name() : QString();
    }
    const CConnection *connection = heldConnection();
    return connection ? connection->name : QString();
}

QString CExit::target() const
{
    if (isEndExit()) {
        const CConnectionEnd *end = heldConnectionEnd();
        return end ? end->target : QString();
    }
    const CConnection *connection = heldConnection();
    return connection ? connection->target : QString();
}

QString CExit::info(const ItemIndex &index) const
{
    if (isEndExit()) {
        const CConnectionEnd *end = heldConnectionEnd();
        return end ? end->info() : QString();
    }
    const CConnection *connection = heldConnection();
    return connection ? connection->info(index) : QString();
}

} // namespace model
