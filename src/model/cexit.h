#pragma once

#include "cconnection.h"
#include "cconnectionend.h"

#include <memory>
#include <variant>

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

    bool isEndExit() const { return m_target.index() == 1; }
    const std::shared_ptr<CConnection> &connection() const;
    const std::shared_ptr<CConnectionEnd> &connectionEnd() const;
    /// Fixed when the reference is set.
    const QString &id() const { return m_id; }

    QString connectionType() const;
    QString name() const;
    QString target() const;
    QString info(const ItemIndex &index) const;

private:
    // Exactly one of the two is held; which one is what isEndExit says.
    std::variant<std::shared_ptr<CConnection>, std::shared_ptr<CConnectionEnd>> m_target;
    QString m_id;
};

} // namespace model
