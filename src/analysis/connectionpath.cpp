#include "analysis/connectionpath.h"

#include <QHash>

#include <algorithm>

namespace analysis {

using model::CConnectionEnd;
using model::CDiagramItem;
using model::CNode;

namespace {

const CNode *asNode(const CDiagramItem *item)
{
    return item && !item->isConnectionEnd() ? static_cast<const CNode *>(item) : nullptr;
}

} // namespace

const CNode *NodeReachedBy(const model::CExit &exit, const model::ItemIndex &complete)
{
    const CDiagramItem *item = complete.find(exit.target());
    if (!item || !item->isConnectionEnd())
        return asNode(item);
    const auto &end = static_cast<const CConnectionEnd &>(*item);
    if (const CNode *named = asNode(complete.find(end.target)))
        return named;
    return end.parent();
}

std::vector<PathStep> ShortestPath(const CNode &from, const CNode &to, const model::ItemIndex &complete)
{
    struct Reached {
        const CNode *previous;
        const model::CExit *exit;
    };
    QHash<const CNode *, Reached> reached;
    reached.reserve(1024);
    reached.insert(&from, {nullptr, nullptr});
    std::vector<const CNode *> queue{&from};
    bool found = &from == &to;
    for (size_t next = 0; next < queue.size() && !found; ++next) {
        const CNode *node = queue[next];
        for (const model::CExit *exit : node->exits()) {
            const CNode *target = NodeReachedBy(*exit, complete);
            if (!target || reached.contains(target))
                continue;
            reached.insert(target, {node, exit});
            if (target == &to) {
                found = true;
                break;
            }
            queue.push_back(target);
        }
    }
    std::vector<PathStep> path;
    if (!found)
        return path;
    for (const CNode *at = &to; at;) {
        const Reached &step = reached[at];
        path.push_back({at, step.exit ? step.exit->connectionType() : QString()});
        at = step.previous;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace analysis
