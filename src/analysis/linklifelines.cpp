#include "analysis/linklifelines.h"

#include "analysis/messagenode.h"
#include "analysis/orderbytime.h"
#include "analysis/sequencelinks.h"

namespace analysis {

MessageNodeIndex::MessageNodeIndex(const model::NodeList &registry)
{
    // Nodes of one lifeline mostly follow each other: ask the table on a change.
    QStringView last;
    std::vector<model::CNode *> *lastNodes = nullptr;
    for (model::CNode *node : registry) {
        const QStringView lifeline = lifelineOf(*node);
        if (!lastNodes || lifeline != last) {
            lastNodes = &m_nodes[lifeline];
            last = lifeline;
        }
        lastNodes->push_back(node);
    }
}

const std::vector<model::CNode *> &MessageNodeIndex::nodesOf(QStringView lifeline) const
{
    static const std::vector<model::CNode *> none;
    const auto it = m_nodes.constFind(lifeline);
    return it == m_nodes.constEnd() ? none : it.value();
}

namespace {

// Random parts for an object's links: successive values of a full-period generator over
// the ten million seven-digit fractions, starting where the id source's draw lands, so
// that no two links made for one object share one.
class FractionSequence
{
public:
    explicit FractionSequence(double start) : m_value(quint32(qBound(0.0, start, 1.0) * kValues) % kValues) {}
    double next()
    {
        const double fraction = (m_value + 0.5) / kValues; // the middle of its digits' range
        m_value = quint32((quint64(m_value) * kMultiplier + kIncrement) % kValues);
        return fraction;
    }

private:
    // Multiplier one more than a multiple of 20 and an increment prime to 10: every value
    // comes once before any repeats.
    static constexpr quint32 kValues = 10000000;
    static constexpr quint64 kMultiplier = 3141581;
    static constexpr quint64 kIncrement = 7654321;
    quint32 m_value;
};

void linkObject(model::CNode &object, const MessageNodeIndex &messages, model::IdSource &ids)
{
    const quint32 tick = ids.tickCount();
    FractionSequence fractions(ids.randomFraction());
    const auto &targets = messages.nodesOf(object.name());
    if (!targets.empty()) {
        // Targets are distinct nodes, so only links the object already had can repeat one.
        const ExistingLinks existing(object);
        for (const model::CNode *target : targets) {
            const QString &type = target->nodeType();
            if (existing.contains(type, target->id()))
                continue;
            // A link the object already had may hold the id: draw again, and in the end
            // number it rather than lose the link.
            bool added = false;
            for (int attempt = 0; !added && attempt < 8; ++attempt)
                added = AddLink(object, NumberedFractionId(object.id(), tick, fractions.next()), *target, type);
            if (!added) {
                AddLink(object,
                        NumberedId(NumberedFractionId(object.id(), tick, fractions.next()),
                                   quint32(object.connections().count())),
                        *target, type);
            }
        }
    }
    OrderByTime(object);
}

} // namespace

void LinkLifelines(model::CNode &diagram, const MessageNodeIndex &messages, model::IdSource &ids)
{
    // Copy: ordering an object's children never touches the diagram's list, but a
    // malformed diagram may hold itself among its objects' messages.
    const model::NodeList objects = diagram.childNodes();
    for (model::CNode *object : objects)
        linkObject(*object, messages, ids);
}

} // namespace analysis
