/*
 * Finds the shortest chain of exits between two nodes by a breadth-first search, with
 * NodeReachedBy turning each exit into the node it leads to. Every node reached remembers its
 * predecessor and the exit used, and the path is read back from those records.
 */
#include "analysis/connectionpath.h"

#include <QHash>

#include <algorithm>

namespace analysis {

using model::CConnectionEnd;
using model::CNode;

const CNode *NodeReachedBy(const model::CExit &exit, const model::ItemIndex &complete)
{
    const model::ResolvedTarget::Found found = exit.resolvedTarget(complete);
    if (!found.connectionEnd)
        return static_cast<const CNode *>(found.item);
    const auto &end = static_cast<const CConnectionEnd &>(*found.item);
    // Follows one further hop only: an end that names another end, or nothing that is found,
    // counts as its parent.
    const model::ResolvedTarget::Found named = end.resolvedTarget(complete);
    if (named.item && !named.connectionEnd)
        return static_cast<const CNode *>(named.item);
    return end.parent();
}

std::vector<PathStep> ShortestPath(const CNode &from, const CNode &to, const model::ItemIndex &complete)
{
    struct Reached {
        bool reached = false;
        const CNode *previous = nullptr;
        const model::CExit *exit = nullptr;
    };
    QHash<const CNode *, Reached> reached;
    reached.reserve(1024);
    // The start has no predecessor, which stops the walk back, and its mark keeps exits leading
    // back to it from queueing it again.
    reached.insert(&from, {true, nullptr, nullptr});
    std::vector<const CNode *> queue{&from};
    bool found = &from == &to;
    for (size_t next = 0; next < queue.size() && !found; ++next) {
        const CNode *node = queue[next];
        for (const model::CExit *exit : node->exits()) {
            const CNode *target = NodeReachedBy(*exit, complete);
            if (!target)
                continue;
            // One probe of the hash for both the test and the mark.
            Reached &step = reached[target];
            if (step.reached)
                continue;
            // Written before the next probe, as an insertion into the hash may invalidate the
            // reference.
            step = {true, node, exit};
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
    // For A to B to C this collects C, B, A, hence the reversal.
    for (const CNode *at = &to; at;) {
        const Reached &step = reached[at];
        path.push_back({at, step.exit ? step.exit->connectionType() : QString()});
        at = step.previous;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace analysis
