#include "deleteconnectioncommand.h"

namespace editing {

DeleteConnectionCommand::DeleteConnectionCommand(model::DiagramState &state, model::CNode &node,
                                                 std::vector<const model::CExit *> exits, const QString &text)
    : DiagramCommand(state, text), m_node(node), m_exits(std::move(exits))
{
}

bool DeleteConnectionCommand::apply()
{
    const model::ItemIndex &index = state().nodeIndex;
    bool changed = false;
    for (const model::CExit *exit : m_exits) {
        if (model::CNode *target = state().nodeRegistry.find(exit->target())) {
            record().keepLinks(*target);
            changed |= target->RemoveConnectionsTo(m_node, index);
        }
        record().keepLinks(m_node);
        // Exits stay allocated with their node, so one removed above through the target
        // (the node joined to itself) is still safe to read here.
        if (exit->isEndExit())
            changed |= m_node.RemoveConnection(*exit->connectionEnd());
        else if (exit->connection())
            changed |= m_node.RemoveConnection(*exit->connection());
    }
    return changed;
}

} // namespace editing
