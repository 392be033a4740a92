#pragma once

#include "cconnection.h"
#include "cconnectionend.h"

#include <memory>

namespace model {

/// A way out of a node: stands for one connection or one connection end.
class CExit
{
public:
    CExit() = default;
    explicit CExit(std::shared_ptr<CConnection> connection) { setConnection(std::move(connection)); }
    explicit CExit(std::shared_ptr<CConnectionEnd> end) { setConnectionEnd(std::move(end)); }

    void setConnection(std::shared_ptr<CConnection> connection);
    void setConnectionEnd(std::shared_ptr<CConnectionEnd> end);

    bool isEndExit() const { return m_isEndExit; }
    const std::shared_ptr<CConnection> &connection() const { return m_connection; }
    const std::shared_ptr<CConnectionEnd> &connectionEnd() const { return m_end; }
    /// Fixed when the reference is set.
    const QString &id() const { return m_id; }

    QString connectionType() const;
    QString name() const;
    QString target() const;
    QString info(const ItemIndex &index) const;

private:
    bool m_isEndExit = false;
    std::shared_ptr<CConnection> m_connection;
    std::shared_ptr<CConnectionEnd> m_end;
    QString m_id;
};

} // namespace model
