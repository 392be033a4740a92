#include "analysis/timedchildren.h"

#include "analysis/messagenode.h"

#include <QHash>

#include <algorithm>

namespace analysis {

std::vector<TimedChild> ReadTimedChildren(const model::CNode &node, bool withLifelines)
{
    std::vector<TimedChild> result;
    const auto &entries = node.childNodes().entries();
    result.reserve(entries.size());
    // A collaboration has thousands of children: ask for each child some steps ahead,
    // and for its name once the child itself has had time to arrive.
    constexpr size_t kNodeAhead = 16;
    constexpr size_t kNameAhead = 8;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i + kNodeAhead < entries.size())
            __builtin_prefetch(entries[i + kNodeAhead].item.get());
        if (i + kNameAhead < entries.size())
            __builtin_prefetch(entries[i + kNameAhead].item->nodeName().constData());
        const auto &entry = entries[i];
        const model::CNode &child = *entry.item;
        result.push_back(TimedChild{entry.key, entry.item, nodeTime(child), withLifelines ? lifelineOf(child) : QStringView(),
                                    child.nodeType() == u"Message recipient"});
    }
    return result;
}

void ReplaceChildren(model::CNode &node, const std::vector<TimedChild> &children)
{
    // Already in order (a diagram saved after ordering, for instance): keep the list.
    const auto &entries = node.childNodes().entries();
    if (entries.size() == children.size()
        && std::equal(children.begin(), children.end(), entries.begin(),
                      [](const TimedChild &child, const auto &entry) { return child.node == entry.item; }))
        return;
    model::NodeList list;
    list.reserve(int(children.size()));
    for (const TimedChild &child : children)
        list.add(child.node, child.key);
    node.setChildNodes(std::move(list));
}

namespace {

bool earlier(const TimedChild &a, const TimedChild &b)
{
    return a.time.value_or(0) < b.time.value_or(0);
}

} // namespace

void SortByTime(std::vector<TimedChild> &children, UnreadableTime unreadable)
{
    if (children.size() < 2)
        return;
    if (unreadable == UnreadableTime::StopOrdering) {
        const auto firstUnreadable =
            std::find_if(children.begin(), children.end(), [](const TimedChild &c) { return !c.time; });
        if (firstUnreadable != children.end()) {
            // The first pass meets the unreadable child after carrying the prefix's
            // latest child up to it; the ordering ends there.
            const auto prefix = firstUnreadable - children.begin();
            for (qsizetype i = 0; i + 1 < prefix; ++i) {
                if (*children[size_t(i)].time > *children[size_t(i + 1)].time)
                    std::swap(children[size_t(i)], children[size_t(i + 1)]);
            }
            return;
        }
    }
    std::stable_sort(children.begin(), children.end(), earlier);
}

void GroupByLifeline(std::vector<TimedChild> &children)
{
    QHash<QStringView, size_t> groupOf;
    std::vector<std::vector<TimedChild>> groups;
    for (TimedChild &child : children) {
        auto it = groupOf.constFind(child.lifeline);
        if (it == groupOf.constEnd()) {
            it = groupOf.insert(child.lifeline, groups.size());
            groups.emplace_back();
        }
        groups[it.value()].push_back(std::move(child));
    }
    children.clear();
    for (auto &group : groups)
        std::move(group.begin(), group.end(), std::back_inserter(children));
}

void MoveSendersBeforeRecipients(std::vector<TimedChild> &children)
{
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        TimedChild &a = children[i];
        TimedChild &b = children[i + 1];
        if (!a.time || !b.time)
            return;
        if (*a.time == *b.time && a.lifeline == b.lifeline && a.isRecipient)
            std::swap(a, b);
    }
}

} // namespace analysis
