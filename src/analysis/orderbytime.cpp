/*
 * Reads a node's children with their times, sorts that list and writes it back as the child order.
 */
#include "analysis/orderbytime.h"

#include "analysis/timedchildren.h"

namespace analysis {

void OrderByTime(model::CNode &node)
{
    if (node.childNodes().count() < 2)
        return;
    std::vector<TimedChild> children = ReadTimedChildren(node, false);
    SortByTime(children, UnreadableTime::StopOrdering);
    ReplaceChildren(node, children);
}

} // namespace analysis
