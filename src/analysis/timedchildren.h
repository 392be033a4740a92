#pragma once

#include "model/cnode.h"

#include <optional>
#include <vector>

namespace analysis {

/// A child as the time orderings see it, read once: where it stood in the parent's list,
/// its time (nothing when unreadable) and its lifeline name (a view into the node's name,
/// valid while names are not changed).
struct TimedChild {
    model::CNode *node = nullptr;
    quint32 position = 0;
    std::optional<qint32> time;
    QStringView lifeline;
    /// qHash of the lifeline name, read with it (0 when lifelines were not read).
    size_t lifelineHash = 0;
    bool isRecipient = false;
};

/// Reads every child; `withLifelines` false leaves the lifeline names empty (for orderings
/// that need only the times).
std::vector<TimedChild> ReadTimedChildren(const model::CNode &node, bool withLifelines = true);

/// Puts the node's children in the order of `children` (read from that node), keys
/// unchanged, in one step: moving items inside a keyed list one by one costs a shift each.
void ReplaceChildren(model::CNode &node, const std::vector<TimedChild> &children);

/// How an ordering by time treats a child whose time cannot be read.
enum class UnreadableTime {
    /// Only the children before the first such child are ordered; it and every child after
    /// it stay where they are.
    StopOrdering,
    /// Such a child counts as time 0, like every child that is not a message node.
    CountAsZero,
};

/// The order that repeated passes of neighbour swaps (swap when the earlier child's time
/// is greater) reach, computed as a stable sort; ordering that order again changes nothing.
void SortByTime(std::vector<TimedChild> &children, UnreadableTime unreadable);

/// Children of one lifeline made adjacent, groups in the order their names first occur,
/// each group keeping its order.
void GroupByLifeline(std::vector<TimedChild> &children);

/// Within each run of adjacent children of one lifeline and time, every child that is not a
/// recipient goes before the recipients, each side keeping its order, so that ordering the
/// order this gives changes nothing (a saved diagram reopens in the same order). It ends at
/// the first child whose time cannot be read.
void MoveSendersBeforeRecipients(std::vector<TimedChild> &children);

} // namespace analysis
