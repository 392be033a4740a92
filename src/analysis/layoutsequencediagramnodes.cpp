#include "analysis/layoutsequencediagramnodes.h"

#include "analysis/sequencelinks.h"
#include "analysis/timedchildren.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace analysis {

namespace {

// same[i]: child i has the lifeline of child i - 1 (names compared only where the hashes
// read with them agree).
std::vector<char> SameLifelineAsBefore(const std::vector<TimedChild> &children)
{
    std::vector<char> same(children.size(), 0);
    for (size_t i = 1; i < children.size(); ++i) {
        const TimedChild &before = children[i - 1];
        const TimedChild &child = children[i];
        same[i] = before.lifelineHash == child.lifelineHash && before.lifeline == child.lifeline;
    }
    return same;
}

// Each child gains its link back, then its link forward, as walking the pairs in order
// gives them. The links follow the order of the children at this open, so they are not saved:
// saved, a reordering at the next open would add the reverse links beside them.
void linkNeighbours(const std::vector<TimedChild> &children, const std::vector<char> &same, quint32 tick)
{
    static const QString later = QStringLiteral("Later");
    static const QString earlier = QStringLiteral("Earlier");
    QString lifeline; // one name string per run of a lifeline, shared by its links
    for (size_t i = 0; i < children.size(); ++i) {
        const TimedChild &child = children[i];
        const TimedChild *before = same[i] ? &children[i - 1] : nullptr;
        const TimedChild *after = i + 1 < children.size() && same[i + 1] ? &children[i + 1] : nullptr;
        if (!before && !after)
            continue;
        if (!before)
            lifeline = child.lifeline.isEmpty() ? QString() : child.lifeline.toString();
        model::CNode &node = *child.node;
        if (before && !HasLink(node, earlier, before->node->id()))
            AddLink(node, NumberedId(before->node->id(), tick), *before->node, earlier, lifeline, true);
        if (after && !HasLink(node, later, after->node->id()))
            AddLink(node, NumberedId(after->node->id(), tick), *after->node, later, lifeline, true);
    }
}

} // namespace

void LayoutSequenceDiagramNodes(model::CNode &collaboration, model::IdSource &ids)
{
    // Ids need only differ within one node, and a node links to two different
    // neighbours: one tick serves the whole pass.
    const quint32 tick = ids.tickCount();
    const std::vector<TimedChild> children = ReadTimedChildren(collaboration);
    QHash<QStringView, int> columns;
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
        child.node->location().Move(column, int(qBound(qint64(INT_MIN), row, qint64(INT_MAX))));
        previous = &child;
    }
    // Moving changed no names, so the children as read still describe the lifelines.
    linkNeighbours(children, same, tick);
}

} // namespace analysis
