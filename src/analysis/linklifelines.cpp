#include "analysis/linklifelines.h"

#include "analysis/messagenode.h"
#include "analysis/orderbytime.h"
#include "analysis/sequencelinks.h"

namespace analysis {

MessageNodeIndex::MessageNodeIndex(const model::NodeList &registry)
{
    for (const auto &node : registry)
        m_nodes[lifelineOf(*node)].push_back(node);
}

const std::vector<model::NodePointer> &MessageNodeIndex::nodesOf(QStringView lifeline) const
{
    static const std::vector<model::NodePointer> none;
    const auto it = m_nodes.constFind(lifeline);
    return it == m_nodes.constEnd() ? none : it.value();
}

namespace {

QString objectLinkId(const model::CNode &object, model::IdSource &ids)
{
    const quint32 tick = ids.tickCount();
    return NumberedFractionId(object.id(), tick, ids.randomFraction());
}

} // namespace

void LinkLifelines(model::CNode &diagram, const MessageNodeIndex &messages, model::IdSource &ids)
{
    // Copy: ordering an object's children never touches the diagram's list, but a
    // malformed diagram may hold itself among its objects' messages.
    const model::NodeList objects = diagram.childNodes();
    for (const auto &object : objects) {
        const auto &targets = messages.nodesOf(object->name());
        if (!targets.empty()) {
            ExistingLinks existing(*object);
            object->connections().reserve(object->connections().count() + int(targets.size()));
            object->exits().reserve(object->exits().count() + int(targets.size()));
            for (const auto &target : targets) {
                const QString &type = target->nodeType();
                if (existing.contains(type, target->id()))
                    continue;
                // The random part keeps ids apart within one tick; with thousands of
                // messages on one object a repeat is likely, so draw again rather than
                // lose the link, and in the end number it.
                bool added = AddLink(*object, objectLinkId(*object, ids), *target, type);
                for (int attempt = 0; !added && attempt < 8; ++attempt)
                    added = AddLink(*object, objectLinkId(*object, ids), *target, type);
                if (!added) {
                    added = AddLink(*object, NumberedId(objectLinkId(*object, ids), quint32(object->connections().count())),
                                    *target, type);
                }
                if (added)
                    existing.insert(type, target->id());
            }
        }
        OrderByTime(*object);
    }
}

} // namespace analysis
