#pragma once

#include "keyedlist.h"

#include <QString>

namespace model {

/// What `nodeIndex` holds: a node or a connection end, told apart by `isConnectionEnd`.
class CDiagramItem
{
public:
    virtual ~CDiagramItem() = default;
    virtual bool isConnectionEnd() const = 0;
    virtual const QString &id() const = 0;
    virtual const QString &name() const = 0;
};

/// Id-keyed lookup of every node and connection end of the open diagram.
using ItemIndex = KeyedList<CDiagramItem, true>;

} // namespace model
