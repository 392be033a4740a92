#pragma once

#include <QString>
#include <QStringList>

namespace model {

/// The editing rules: which connection types each node type may start, and which pairs of
/// node types each connection type may join. Exact, case-sensitive comparisons on node types.
class CConnectionTable
{
public:
    /// Whether a connection of type `relationship` may lead from a node of type `node1` to
    /// a node of type `node2`; every pair the rules do not list is refused.
    static bool Allowed(const QString &node1, const QString &node2, const QString &relationship);

    /// The connection types a node of this type offers, in the order the user is shown them;
    /// empty for a type that starts none.
    static QStringList allowedConnections(const QString &nodeType);
    /// Node types that take new children.
    static bool allowsChildren(const QString &nodeType);
    /// Node types that take new connections.
    static bool allowsConnections(const QString &nodeType);
    /// Every type but the model root's can be deleted.
    static bool allowsDeletion(const QString &nodeType);
};

} // namespace model
