#pragma once

#include "diagramcommand.h"

namespace editing {

/// Which way a new connection is said to go, seen from the node it is added from.
enum class ConnectionDirection { None, To, From };

/// Joins two nodes both ways: a connection from `from` to `to`, and one back, each named
/// after its type and target so that either node lists it.
class AddConnectionCommand : public DiagramCommand
{
public:
    AddConnectionCommand(model::DiagramState &state, model::CNode &from, model::CNode &to, const QString &connectionType,
                         ConnectionDirection direction, quint32 tickCount, const QString &text);

    /// The type text a connection gets: the type, " - ", and "to" or "from" when a direction
    /// was chosen ("Association - to"), said of the node the connection leaves.
    static QString TypeText(const QString &connectionType, ConnectionDirection direction);

protected:
    bool apply() override;

private:
    model::CNode &m_from;
    model::CNode &m_to;
    QString m_connectionType;
    ConnectionDirection m_direction;
    quint32 m_tickCount;
};

} // namespace editing
