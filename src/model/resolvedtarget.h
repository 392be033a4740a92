#pragma once

#include "cdiagramitem.h"

#include <QString>

namespace model {

/// Remembers the item an id named when it was last looked up, so that following the same
/// link again costs no hash lookup. The answer is used again only for the same id text in
/// the same index, and only while the index's stamps say it holds: an item found until the
/// index loses any entry (a deleted node, an undone insert, another diagram), a missing id
/// until the index gains one. It never names an item the index no longer holds under that
/// id, and never reads the item it remembers before it knows the answer holds.
class ResolvedTarget
{
public:
    /// An item looked up, and whether it is a connection end: known without reading the
    /// item, so that a walk over many links touches only the items it goes on to.
    struct Found {
        CDiagramItem *item = nullptr;
        bool connectionEnd = false;
    };

    /// The item `index` holds under `id` (null when none), as `index.find(id)` gives it.
    Found find(const ItemIndex &index, const QString &id) const;

private:
    // The index's lostVersion when an item was found, its gainedVersion when none was; 0,
    // which no list has, before the first lookup.
    mutable quint64 m_stamp = 0;
    mutable QString m_id;
    // The item found, with its lowest bit (items are aligned) set for a connection end.
    mutable quintptr m_found = 0;
};

} // namespace model
