#pragma once

#include "diagramcommand.h"

#include <vector>

namespace editing {

/// Removes exits of a node with what they stand for, and with the connections of their
/// target nodes that lead back. An exit that leads to a connection end is removed from the
/// node only.
class DeleteConnectionCommand : public DiagramCommand
{
public:
    DeleteConnectionCommand(model::DiagramState &state, model::CNode &node, std::vector<const model::CExit *> exits,
                            const QString &text);

protected:
    bool apply() override;

private:
    model::CNode &m_node;
    std::vector<const model::CExit *> m_exits;
};

} // namespace editing
