#pragma once

#include "model/cnode.h"

#include <memory>

// Builders shared by the model tests.
namespace modeltest {

inline std::shared_ptr<model::CConnection> connection(const QString &id, const QString &target,
                                                      const QString &type = QString())
{
    auto c = std::make_shared<model::CConnection>();
    c->id = id;
    c->target = target;
    c->connectionType = type;
    return c;
}

// An end held by `holder`, with its exit, as the reader files it.
inline std::shared_ptr<model::CConnectionEnd> addEnd(model::CNode &holder, const QString &id, const QString &target)
{
    auto e = std::make_shared<model::CConnectionEnd>();
    e->setId(id);
    e->target = target;
    e->setParent(&holder);
    holder.connectionEnds().add(e, id);
    holder.exits().add(std::make_shared<model::CExit>(e), id);
    return e;
}

} // namespace modeltest
