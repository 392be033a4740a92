#pragma once

#include "cdiagramitem.h"
#include "resolvedtarget.h"

#include <QString>

namespace model {

class CNode;

/// One end of a relationship node, naming the node at that end.
class CConnectionEnd : public CDiagramItem
{
public:
    bool isConnectionEnd() const override { return true; }
    const QString &id() const override { return m_id; }
    const QString &name() const override { return m_name; }

    void setId(const QString &id) { m_id = id; }
    void setName(const QString &name) { m_name = name; }

    QString target;
    QString other;
    QString multiplicity;
    QString direction;
    QString aggregation;
    QString endType;
    bool navigable = false;

    /// The relationship node holding this end (non-owning).
    CNode *parent() const { return m_parent; }
    void setParent(CNode *parent) { m_parent = parent; }

    /// Position and identity of the node that holds the end.
    qint16 x() const;
    qint16 y() const;
    QString nodeID() const;
    QString nodeName() const;

    /// The item `target` names in the index, or null.
    CDiagramItem *targetItem(const ItemIndex &index) const { return m_targetItem.find(index, target).item; }
    ResolvedTarget::Found resolvedTarget(const ItemIndex &index) const { return m_targetItem.find(index, target); }

    /// The name of the item whose id is `other`.
    QString nameFromFarEnd(const ItemIndex &index) const;

    QString info() const;
    /// The far end's `info` first, then this end's: the connection as seen from the node
    /// at this end's side, the way the connections list names it.
    QString infoFromFarEnd(const ItemIndex &index) const;

    /// Asks the holding node to drop this end, whatever `otherNode` is.
    void RemoveConnectionsTo(const CNode &otherNode);

private:
    QString m_id;
    QString m_name;
    CNode *m_parent = nullptr;
    ResolvedTarget m_targetItem;
};

} // namespace model
