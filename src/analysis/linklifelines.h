#pragma once

#include "model/cnode.h"
#include "model/idsource.h"

#include <QHash>

#include <vector>

namespace analysis {

/// Every registered node by the lifeline name its own name carries, in registry order.
/// Built once per load so that linking objects never rescans the registry. Keys are views
/// into the nodes' names, which must not change while the index is used.
class MessageNodeIndex
{
public:
    explicit MessageNodeIndex(const model::NodeList &registry);
    /// Nodes whose lifeline name is exactly `lifeline`; nodes without one are under "".
    const std::vector<model::CNode *> &nodesOf(QStringView lifeline) const;

private:
    QHash<QStringView, std::vector<model::CNode *>> m_nodes;
};

/// Links each object of a "Sequence Diagram" to the message nodes of its lifeline (one
/// link per message node, typed by the message node's type, unless one exists already),
/// then orders the object's own children by time.
void LinkLifelines(model::CNode &diagram, const MessageNodeIndex &messages, model::IdSource &ids);

} // namespace analysis
