/*
 * Joins two nodes by giving each a connection to the other, as one undoable edit. The first redo
 * of the base class calls apply(), which runs the same lambda once per direction. Each run notes
 * the node's links before adding to them, so undo can put both lists back.
 */
#include "addconnectioncommand.h"

#include "analysis/determinename.h"

namespace editing {

AddConnectionCommand::AddConnectionCommand(model::DiagramState &state, model::CNode &from, model::CNode &to,
                                           const QString &connectionType, ConnectionDirection direction,
                                           quint32 tickCount, const QString &text)
    : DiagramCommand(state, text), m_from(from), m_to(to), m_connectionType(connectionType), m_direction(direction),
      m_tickCount(tickCount)
{
}

QString AddConnectionCommand::TypeText(const QString &connectionType, ConnectionDirection direction)
{
    switch (direction) {
    case ConnectionDirection::To:
        return connectionType + QStringLiteral(" - to");
    case ConnectionDirection::From:
        return connectionType + QStringLiteral(" - from");
    case ConnectionDirection::None:
        break;
    }
    // With no direction the separator still ends the text: "Association" becomes "Association - ".
    return connectionType + QStringLiteral(" - ");
}

bool AddConnectionCommand::apply()
{
    if (m_connectionType.isEmpty())
        return false;
    // The connection back goes the other way round.
    const ConnectionDirection back = m_direction == ConnectionDirection::To     ? ConnectionDirection::From
                                     : m_direction == ConnectionDirection::From ? ConnectionDirection::To
                                                                                : ConnectionDirection::None;
    const model::ItemIndex &index = state().nodeIndex;
    // The id is the target's id, a hyphen and the tick count: target "A" with tick count 512 gives
    // "A-512". Type and target are filled in before DetermineName(), which names the connection
    // from them.
    const auto join = [&](model::CNode &node, const model::CNode &target, ConnectionDirection direction) {
        record().keepLinks(node);
        model::CConnection connection;
        connection.target = target.id();
        connection.id = target.id() + u'-' + QString::number(m_tickCount);
        connection.connectionType = TypeText(m_connectionType, direction);
        analysis::DetermineName(connection, node, index);
        return node.AddConnection(std::move(connection)) != nullptr;
    };
    const bool there = join(m_from, m_to, m_direction);
    // A node joined to itself gets both under the same id: only the first is kept.
    const bool added = join(m_to, m_from, back);
    // Both joins have run by now, so a refused first one does not skip the second. One accepted
    // half makes this an edit.
    return there || added;
}

} // namespace editing
