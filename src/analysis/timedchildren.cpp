#include "analysis/timedchildren.h"

#include "analysis/messagenode.h"
#include "model/textliterals.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace analysis {

using namespace model::literals;

std::vector<TimedChild> ReadTimedChildren(const model::CNode &node, bool withLifelines)
{
    const auto entries = node.childNodes().entries();
    std::vector<TimedChild> result;
    result.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        model::CNode &child = *entries[i].item;
        const QStringView lifeline = withLifelines ? lifelineOf(child) : QStringView();
        result.push_back(TimedChild{&child, quint32(i), nodeTime(child), lifeline, withLifelines ? qHash(lifeline) : 0,
                                    child.nodeType() == u"Message recipient"_sv});
    }
    return result;
}

void ReplaceChildren(model::CNode &node, const std::vector<TimedChild> &children)
{
    std::vector<quint32> order;
    order.reserve(children.size());
    bool moved = false;
    for (const TimedChild &child : children) {
        moved = moved || child.position != order.size();
        order.push_back(child.position);
    }
    // Already in order (a diagram saved after ordering, for instance): keep the list.
    if (moved)
        node.childNodes().reorder(order);
}

void SortByTime(std::vector<TimedChild> &children, UnreadableTime unreadable)
{
    size_t count = children.size();
    if (unreadable == UnreadableTime::StopOrdering) {
        // Only the children before the first unreadable one are ordered, all the way: one
        // pass of swaps there, as the ordering once gave, would move them again at the next
        // open of the saved file.
        count = size_t(std::find_if(children.begin(), children.end(), [](const TimedChild &c) { return !c.time; })
                       - children.begin());
    }
    if (count < 2)
        return;
    // A stable sort by time, done as a plain sort of one number per child: the time
    // (offset to sort as unsigned) above the child's place, which breaks ties in order.
    std::vector<quint64> keys(count);
    for (size_t i = 0; i < count; ++i) {
        const quint32 time = quint32(children[i].time.value_or(0)) ^ 0x80000000u;
        keys[i] = quint64(time) << 32 | quint64(i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<TimedChild> sorted(children.begin(), children.begin() + qsizetype(count));
    for (size_t i = 0; i < count; ++i)
        children[i] = sorted[size_t(keys[i] & 0xFFFFFFFFu)];
}

namespace {

// Group numbers of lifeline names in the order they first come, in a small open-addressing
// table over the hashes read with the children: one probe per child, names compared only
// when hashes agree.
class LifelineGroups
{
public:
    quint32 groupOf(QStringView name, size_t hash)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            if (slot.group == kFree) {
                slot = Slot{hash, name, quint32(m_count++)};
                return slot.group;
            }
            if (slot.hash == hash && slot.name == name)
                return slot.group;
        }
    }
    size_t count() const { return m_count; }

private:
    static constexpr quint32 kFree = 0xFFFFFFFFu;
    struct Slot {
        size_t hash = 0;
        QStringView name;
        quint32 group = kFree;
    };

    void grow()
    {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(std::max<size_t>(16, m_slots.size() * 2)));
        const size_t mask = m_slots.size() - 1;
        for (const Slot &slot : old) {
            if (slot.group == kFree)
                continue;
            size_t i = slot.hash & mask;
            while (m_slots[i].group != kFree)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

} // namespace

void GroupByLifeline(std::vector<TimedChild> &children)
{
    // A stable counting sort by group, groups numbered in the order their names first occur.
    LifelineGroups table;
    std::vector<quint32> groups(children.size());
    std::vector<size_t> next;
    for (size_t i = 0; i < children.size(); ++i) {
        groups[i] = table.groupOf(children[i].lifeline, children[i].lifelineHash);
        if (groups[i] == next.size())
            next.push_back(0);
        ++next[groups[i]];
    }
    size_t start = 0;
    for (size_t &place : next)
        start += std::exchange(place, start);
    std::vector<TimedChild> grouped(children.size());
    for (size_t i = 0; i < children.size(); ++i)
        grouped[next[groups[i]]++] = children[i];
    children.swap(grouped);
}

void MoveSendersBeforeRecipients(std::vector<TimedChild> &children)
{
    // One pass of neighbour swaps would leave a sender between two recipients, and the next
    // open would move it again: the whole run is put in order instead.
    const auto begin = children.begin();
    for (size_t start = 0; start < children.size();) {
        const TimedChild &first = children[start];
        if (!first.time)
            return;
        size_t end = start + 1;
        while (end < children.size() && children[end].time && *children[end].time == *first.time
               && children[end].lifeline == first.lifeline) {
            ++end;
        }
        std::stable_partition(begin + qsizetype(start), begin + qsizetype(end),
                              [](const TimedChild &child) { return !child.isRecipient; });
        start = end;
    }
}

} // namespace analysis
