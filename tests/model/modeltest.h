#pragma once

#include "model/cnode.h"

#include <memory>
#include <vector>

// Builders shared by the model tests.
namespace modeltest {

/// Keeps an item alive for the rest of the test run, as a diagram's state keeps its nodes.
template <typename T>
T *keep(std::unique_ptr<T> item)
{
    static std::vector<std::unique_ptr<T>> kept;
    kept.push_back(std::move(item));
    return kept.back().get();
}

inline model::CNode *node(const QString &id, const QString &type = QString())
{
    auto n = keep(std::make_unique<model::CNode>());
    n->setNodeID(id);
    n->setNodeType(type);
    return n;
}

inline model::CConnection connection(const QString &id, const QString &target, const QString &type = QString())
{
    model::CConnection c;
    c.id = id;
    c.target = target;
    c.connectionType = type;
    return c;
}

// An end held by `holder`, with its exit, as the reader files it.
inline model::CConnectionEnd *addEnd(model::CNode &holder, const QString &id, const QString &target)
{
    model::CConnectionEnd e;
    e.setId(id);
    e.target = target;
    e.setParent(&holder);
    model::CConnectionEnd *end = holder.AdoptConnectionEnd(std::move(e));
    holder.AddExit(model::CExit(end));
    return end;
}

} // namespace modeltest
