#include "analysis/layoutsequencediagramnodes.h"

#include "analysis/parallelslices.h"
#include "analysis/sequencelinks.h"
#include "analysis/timedchildren.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace analysis {

namespace {

// Children per slice: enough to outweigh handing a slice to a thread.
constexpr size_t kSlice = 2048;

// same[i]: child i has the lifeline of child i - 1. Names are compared once here, in
// slices side by side, and only where the hashes read with them agree.
std::vector<char> SameLifelineAsBefore(const std::vector<TimedChild> &children)
{
    std::vector<char> same(children.size(), 0);
    ForEachSlice(children.size(), kSlice, [&](size_t begin, size_t end) {
        for (size_t i = std::max<size_t>(begin, 1); i < end; ++i) {
            const TimedChild &before = children[i - 1];
            const TimedChild &child = children[i];
            same[i] = before.lifelineHash == child.lifelineHash && before.lifeline == child.lifeline;
        }
    });
    return same;
}

void linkNeighbours(const std::vector<TimedChild> &children, const std::vector<char> &same, quint32 tick)
{
    static const QString later = QStringLiteral("Later");
    static const QString earlier = QStringLiteral("Earlier");
    // Each child gains its link back, then its link forward, as walking the pairs in
    // order gives them. A child's links change nothing another child's links read, so
    // slices of children are linked side by side.
    using Retired = std::vector<void *>;
    auto retired = ForEachSliceInto<Retired>(children.size(), kSlice, [&](Retired &oldLists, size_t begin, size_t end) {
        QString lifeline; // one name string per run of a lifeline, shared by its links
        bool lifelineRead = false;
        for (size_t i = begin; i < end; ++i) {
            const TimedChild &child = children[i];
            const TimedChild *before = same[i] ? &children[i - 1] : nullptr;
            const TimedChild *after = i + 1 < children.size() && same[i + 1] ? &children[i + 1] : nullptr;
            if (!before && !after)
                continue;
            // A child linked back shares the lifeline of the child before, linked forward.
            if (!before || !lifelineRead) {
                lifeline = child.lifeline.isEmpty() ? QString() : child.lifeline.toString();
                lifelineRead = true;
            }
            model::CNode &node = *child.node;
            const int links = int(before != nullptr) + int(after != nullptr);
            node.connections().reserve(node.connections().count() + links, &oldLists);
            node.exits().reserve(node.exits().count() + links, &oldLists);
            if (before && !HasLink(node, earlier, before->node->id()))
                AddLink(node, NumberedId(before->node->id(), tick), *before->node, earlier, lifeline);
            if (after && !HasLink(node, later, after->node->id()))
                AddLink(node, NumberedId(after->node->id(), tick), *after->node, later, lifeline);
        }
    });
    // The reader made most of the grown lists' old memory: it goes back from here.
    for (auto &oldLists : retired)
        model::freeRetiredBlocks(oldLists);
}

} // namespace

void LayoutSequenceDiagramNodes(model::CNode &collaboration, model::IdSource &ids)
{
    LayoutSequenceDiagramNodes(collaboration, ids.tickCount());
}

void LayoutSequenceDiagramNodes(model::CNode &collaboration, quint32 tick)
{
    const std::vector<TimedChild> children = ReadTimedChildren(collaboration);
    QHash<QStringView, int> columns;
    std::vector<std::pair<int, int>> cells;
    cells.reserve(children.size());
    const std::vector<char> same = SameLifelineAsBefore(children);
    const TimedChild *previous = nullptr;
    int column = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const TimedChild &child = children[i];
        // Children of one lifeline mostly follow each other: ask the table on a change.
        if (!same[i]) {
            auto found = columns.constFind(child.lifeline);
            if (found == columns.constEnd())
                found = columns.insert(child.lifeline, int(columns.size()));
            column = found.value();
        }
        qint64 row = 0;
        if (child.time) {
            row = *child.time;
            // Two points of one message at one time on one lifeline would share a cell.
            if (same[i] && previous->time && *previous->time == *child.time)
                row += 1;
        }
        cells.push_back({column, int(qBound(qint64(INT_MIN), row, qint64(INT_MAX)))});
        previous = &child;
    }
    // The cells come from the children as read; placing each child touches only itself.
    ForEachSlice(children.size(), kSlice, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            children[i].node->location().Move(cells[i].first, cells[i].second);
    });
    // Moving changed no names, so the children as read still describe the lifelines.
    // Ids need only differ within one node, and a node links to two different
    // neighbours: one tick serves the whole pass.
    linkNeighbours(children, same, tick);
}

void LinkSuccessiveMessages(model::CNode &collaboration, model::IdSource &ids)
{
    const std::vector<TimedChild> children = ReadTimedChildren(collaboration);
    linkNeighbours(children, SameLifelineAsBefore(children), ids.tickCount());
}

} // namespace analysis
