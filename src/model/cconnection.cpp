/*
 * Builds a connection's information text from whatever its target id finds in the index; an
 * unknown target gives an empty string.
 */
#include "cconnection.h"

#include "cconnectionend.h"

namespace model {

QString CConnection::info(const ItemIndex &index) const
{
    const CDiagramItem *item = targetItem(index);
    if (!item)
        return QString();
    // The cast relies on isConnectionEnd being true only for CConnectionEnd objects.
    if (item->isConnectionEnd())
        return static_cast<const CConnectionEnd &>(*item).info();
    return name + QStringLiteral("\r\n");
}

} // namespace model
