#pragma once

#include "cdiagramitem.h"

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
    /// Fixed when the reference is set.
    const QString &id() const { return m_id; }

    const QString &connectionType() const;
    QString name() const;
    QString target() const;
    QString info(const ItemIndex &index) const;

private:
    CConnection *m_connection = nullptr;
    CConnectionEnd *m_end = nullptr;
    QString m_id;
};

} // namespace model
