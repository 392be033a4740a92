#pragma once

#include "cdiagramitem.h"
#include "resolvedtarget.h"

#include <QString>

namespace model {

class CConnection;
class CConnectionEnd;

/// A way out of a node: stands for one connection or one connection end, both owned by
/// the node whose exit it is.
class CExit
{
public:
    CExit() = default;
    explicit CExit(CConnection *connection) { setConnection(connection); }
    explicit CExit(CConnectionEnd *end) { setConnectionEnd(end); }

    void setConnection(CConnection *connection);
    void setConnectionEnd(CConnectionEnd *end);

    bool isEndExit() const { return m_end != nullptr; }
    /// What the exit stands for; null for the other kind.
    CConnection *connection() const { return m_connection; }
    CConnectionEnd *connectionEnd() const { return m_end; }
    /// The id of what the exit stands for (set before the node adopts it, never changed).
    const QString &id() const;

    const QString &connectionType() const;
    QString name() const;
    QString target() const;
    /// The item the target names in the index, or null.
    CDiagramItem *targetItem(const ItemIndex &index) const { return resolvedTarget(index).item; }
    ResolvedTarget::Found resolvedTarget(const ItemIndex &index) const;
    QString info(const ItemIndex &index) const;

private:
    CConnection *m_connection = nullptr;
    CConnectionEnd *m_end = nullptr;
};

} // namespace model
