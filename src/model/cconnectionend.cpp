/*
 * Answers for one end of a relationship by combining its own fields with its holding node and with
 * the far end, which is looked up by id. Position and node identity are read from the holder at
 * each call, so they follow it when it moves or is renamed.
 */
#include "cconnectionend.h"

#include "cnode.h"

namespace model {

// An end without a holder reports position 0, 0 and an empty id and name.
qint16 CConnectionEnd::x() const { return m_parent ? m_parent->location().x() : 0; }
qint16 CConnectionEnd::y() const { return m_parent ? m_parent->location().y() : 0; }
QString CConnectionEnd::nodeID() const { return m_parent ? m_parent->id() : QString(); }
QString CConnectionEnd::nodeName() const { return m_parent ? m_parent->name() : QString(); }

QString CConnectionEnd::nameFromFarEnd(const ItemIndex &index) const
{
    const CDiagramItem *item = index.find(other);
    return item ? item->name() : QString();
}

QString CConnectionEnd::info() const
{
    // Name and type are always written; the other lines appear only when filled in. Name "owner",
    // type "Role" and multiplicity "1" give three lines: owner, Type: Role, Multiplicity: 1.
    QString text = m_name + QStringLiteral("\r\nType: ") + endType + QStringLiteral("\r\n");
    if (!direction.isEmpty())
        text += QStringLiteral("Direction: ") + direction + QStringLiteral("\r\n");
    if (!multiplicity.isEmpty())
        text += QStringLiteral("Multiplicity: ") + multiplicity + QStringLiteral("\r\n");
    if (!aggregation.isEmpty())
        text += QStringLiteral("Aggregation: ") + aggregation;
    return text;
}

QString CConnectionEnd::infoFromFarEnd(const ItemIndex &index) const
{
    const CDiagramItem *item = index.find(other);
    // An end whose far id is unknown, names something other than an end, or names itself gives
    // only its own text, so it is not listed twice.
    if (!item || !item->isConnectionEnd() || item == this)
        return info();
    QString text = static_cast<const CConnectionEnd &>(*item).info();
    // An end whose last line is its aggregation has no line break of its own.
    if (!text.endsWith(QStringLiteral("\r\n")))
        text += QStringLiteral("\r\n");
    return text + info();
}

void CConnectionEnd::RemoveConnectionsTo(const CNode &)
{
    if (m_parent)
        m_parent->RemoveConnectionEnd(*this);
}

} // namespace model
