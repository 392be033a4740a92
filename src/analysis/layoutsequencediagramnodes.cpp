#include "analysis/layoutsequencediagramnodes.h"

#include "analysis/sequencelinks.h"
#include "analysis/timedchildren.h"

#include <QHash>

#include <climits>

namespace analysis {

namespace {

void linkNeighbours(const std::vector<TimedChild> &children, model::IdSource &ids)
{
    // Each child gains at most a link back and a link forward: make room once rather
    // than growing its lists link by link.
    for (size_t i = 0; i < children.size(); ++i) {
        const int links = int(i > 0 && children[i - 1].lifeline == children[i].lifeline)
            + int(i + 1 < children.size() && children[i + 1].lifeline == children[i].lifeline);
        if (links > 0) {
            model::CNode &node = *children[i].node;
            node.connections().reserve(node.connections().count() + links);
            node.exits().reserve(node.exits().count() + links);
        }
    }
    // One name string per run of a lifeline, shared by its links.
    QString lifeline;
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        const TimedChild &a = children[i];
        const TimedChild &b = children[i + 1];
        if (a.lifeline != b.lifeline)
            continue;
        model::CNode &earlier = *a.node;
        model::CNode &later = *b.node;
        if (a.lifeline.isEmpty() || lifeline.isEmpty() || a.lifeline != QStringView(lifeline))
            lifeline = a.lifeline.toString();
        if (!HasLink(earlier, QStringLiteral("Later"), later.id()))
            AddLink(earlier, NumberedId(later.id(), ids.tickCount()), later, QStringLiteral("Later"), lifeline);
        if (!HasLink(later, QStringLiteral("Earlier"), earlier.id()))
            AddLink(later, NumberedId(earlier.id(), ids.tickCount()), earlier, QStringLiteral("Earlier"), lifeline);
    }
}

} // namespace

void LayoutSequenceDiagramNodes(model::CNode &collaboration, model::IdSource &ids)
{
    const std::vector<TimedChild> children = ReadTimedChildren(collaboration);
    QHash<QStringView, int> columns;
    const TimedChild *previous = nullptr;
    for (const TimedChild &child : children) {
        auto column = columns.constFind(child.lifeline);
        if (column == columns.constEnd())
            column = columns.insert(child.lifeline, int(columns.size()));
        qint64 row = 0;
        if (child.time) {
            row = *child.time;
            // Two points of one message at one time on one lifeline would share a cell.
            if (previous && previous->lifeline == child.lifeline && previous->time && *previous->time == *child.time)
                row += 1;
        }
        child.node->location().Move(column.value(), int(qBound(qint64(INT_MIN), row, qint64(INT_MAX))));
        previous = &child;
    }
    // Moving changed no names, so the children as read still describe the lifelines.
    linkNeighbours(children, ids);
}

void LinkSuccessiveMessages(model::CNode &collaboration, model::IdSource &ids)
{
    linkNeighbours(ReadTimedChildren(collaboration), ids);
}

} // namespace analysis
