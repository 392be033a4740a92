#pragma once

#include "cdiagramitem.h"
#include "resolvedtarget.h"

#include <QString>

namespace model {

/// A connection held by the node it leaves; names its target by id.
class CConnection
{
public:
    QString id;
    QString target;
    QString connectionType;
    QString name;
    /// Made by the load passes from the rest of the diagram (a message's link to the one
    /// before or after it); made again at every open, so never saved.
    bool derived = false;

    /// The connection information text: the target end's info, or the name and CR LF.
    QString info(const ItemIndex &index) const;

    /// The item `target` names in the index, or null.
    CDiagramItem *targetItem(const ItemIndex &index) const { return m_targetItem.find(index, target).item; }
    ResolvedTarget::Found resolvedTarget(const ItemIndex &index) const { return m_targetItem.find(index, target); }

private:
    ResolvedTarget m_targetItem;
};

} // namespace model
