#pragma once

#include "diagramcommand.h"

#include <utility>
#include <vector>

namespace editing {

/// Gives a node a new name (its explicit-name flag stays as it was) and names again the
/// connections of the nodes it leads to, so that those leading back say the new name.
class RenameNodeCommand : public DiagramCommand
{
public:
    RenameNodeCommand(model::DiagramState &state, model::CNode &node, const QString &newName, const QString &text);

protected:
    bool apply() override;
    void restoreValues(bool afterEdit) override;

private:
    struct NameChange {
        model::CConnection *connection;
        QString before;
        QString after;
    };
    model::CNode &m_node;
    QString m_nameBefore;
    QString m_nameAfter;
    std::vector<NameChange> m_connectionNames;
};

} // namespace editing
