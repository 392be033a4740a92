#include "analysis/layoutsequencediagramnodes.h"

#include "analysis/parallelslices.h"
#include "analysis/sequencelinks.h"
#include "analysis/timedchildren.h"

#include <QHash>

#include <climits>
#include <utility>
#include <vector>

namespace analysis {

namespace {

// Children per slice: enough to outweigh handing a slice to a thread.
constexpr size_t kSlice = 2048;

void linkNeighbours(const std::vector<TimedChild> &children, quint32 tick)
{
    static const QString later = QStringLiteral("Later");
    static const QString earlier = QStringLiteral("Earlier");
    // Each child gains its link back, then its link forward, as walking the pairs in
    // order gives them. A child's links change nothing another child's links read, so
    // slices of children are linked side by side.
    using Retired = std::vector<void *>;
    auto retired = ForEachSliceInto<Retired>(children.size(), kSlice, [&](Retired &oldLists, size_t begin, size_t end) {
        QString lifeline; // one name string per run of a lifeline, shared by its links
        for (size_t i = begin; i < end; ++i) {
            const TimedChild &child = children[i];
            const TimedChild *before = i > 0 && children[i - 1].lifeline == child.lifeline ? &children[i - 1] : nullptr;
            const TimedChild *after =
                i + 1 < children.size() && children[i + 1].lifeline == child.lifeline ? &children[i + 1] : nullptr;
            if (!before && !after)
                continue;
            if (child.lifeline.isEmpty())
                lifeline = QString();
            else if (child.lifeline != QStringView(lifeline))
                lifeline = child.lifeline.toString();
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
    const TimedChild *previous = nullptr;
    int column = 0;
    for (const TimedChild &child : children) {
        // Children of one lifeline mostly follow each other: ask the table on a change.
        if (!previous || previous->lifeline != child.lifeline) {
            auto found = columns.constFind(child.lifeline);
            if (found == columns.constEnd())
                found = columns.insert(child.lifeline, int(columns.size()));
            column = found.value();
        }
        qint64 row = 0;
        if (child.time) {
            row = *child.time;
            // Two points of one message at one time on one lifeline would share a cell.
            if (previous && previous->lifeline == child.lifeline && previous->time && *previous->time == *child.time)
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
    linkNeighbours(children, tick);
}

void LinkSuccessiveMessages(model::CNode &collaboration, model::IdSource &ids)
{
    linkNeighbours(ReadTimedChildren(collaboration), ids.tickCount());
}

} // namespace analysis
