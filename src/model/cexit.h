#pragma once

#include "cconnection.h"
#include "cconnectionend.h"

#include <memory>
#include <variant>

namespace model {

class CExit;

/// A connection or connection end made in one allocation with the exit that stands for it:
/// either pointer keeps both alive. LinkExit ties the exit to its partner once the
/// partner's id is final.
template <typename T>
struct WithExit {
    std::shared_ptr<T> item;
    std::shared_ptr<CExit> exit;
};
WithExit<CConnection> MakeConnectionWithExit();
WithExit<CConnectionEnd> MakeConnectionEndWithExit();
void LinkExit(const WithExit<CConnection> &pair);
void LinkExit(const WithExit<CConnectionEnd> &pair);

/// A way out of a node: stands for one connection or one connection end.
class CExit
{
public:
    CExit() = default;
    explicit CExit(std::shared_ptr<CConnection> connection) { setConnection(std::move(connection)); }
    explicit CExit(std::shared_ptr<CConnectionEnd> end) { setConnectionEnd(std::move(end)); }
    // A copy owns what it refers to, whether or not the original shares its allocation.
    CExit(const CExit &other) : m_target(other.owning()), m_id(other.m_id) {}
    CExit &operator=(const CExit &other)
    {
        if (this != &other) {
            m_target = other.owning();
            m_id = other.m_id;
        }
        return *this;
    }

    void setConnection(std::shared_ptr<CConnection> connection);
    void setConnectionEnd(std::shared_ptr<CConnectionEnd> end);

    bool isEndExit() const { return m_target.index() == 1 || m_target.index() == 3; }
    std::shared_ptr<CConnection> connection() const;
    std::shared_ptr<CConnectionEnd> connectionEnd() const;
    /// Fixed when the reference is set.
    const QString &id() const { return m_id; }

    /// The type of the connection or end, read in place (valid while that lives).
    const QString &connectionType() const;
    QString name() const;
    QString target() const;
    QString info(const ItemIndex &index) const;

    /// The connection (or end) without taking a reference; null when there is none.
    const CConnection *heldConnection() const;
    const CConnectionEnd *heldConnectionEnd() const;

private:
    friend void LinkExit(const WithExit<CConnection> &pair);
    friend void LinkExit(const WithExit<CConnectionEnd> &pair);

    // The partner sharing this exit's allocation: held weakly, since a strong reference
    // would keep the allocation alive for ever; while the exit lives, so does the partner.
    template <typename T>
    struct Partner {
        std::weak_ptr<T> weak;
        T *raw = nullptr;
        T *get() const { return weak.expired() ? nullptr : raw; }
    };
    using Target = std::variant<std::shared_ptr<CConnection>, std::shared_ptr<CConnectionEnd>, Partner<CConnection>,
                                Partner<CConnectionEnd>>;
    Target owning() const;

    // Exactly one is held; which kind is what isEndExit says.
    Target m_target;
    QString m_id;
};

} // namespace model
