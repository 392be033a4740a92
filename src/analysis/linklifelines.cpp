#include "analysis/linklifelines.h"

#include "analysis/messagenode.h"
#include "analysis/orderbytime.h"
#include "analysis/sequencelinks.h"

namespace analysis {

MessageNodeIndex::MessageNodeIndex(const model::NodeList &registry)
{
    for (const auto &node : registry)
        m_nodes[messageNodeName(*node)].push_back(node);
}

const std::vector<model::NodePointer> &MessageNodeIndex::nodesOf(const QString &lifeline) const
{
    static const std::vector<model::NodePointer> none;
    const auto it = m_nodes.constFind(lifeline);
    return it == m_nodes.constEnd() ? none : it.value();
}

namespace {

QString objectLinkId(const model::CNode &object, model::IdSource &ids)
{
    return object.id() + u'-' + QString::number(ids.tickCount()) + u'-' + model::fractionText(ids.randomFraction());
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
            for (const auto &target : targets) {
                const QString &type = target->nodeType();
                if (existing.contains(type, target->id()))
                    continue;
                // The random part keeps ids apart within one tick; with thousands of
                // messages on one object a repeat is likely, so draw again rather than
                // lose the link.
                QString id = objectLinkId(*object, ids);
                for (int attempt = 0; object->connections().contains(id) && attempt < 8; ++attempt)
                    id = objectLinkId(*object, ids);
                if (object->connections().contains(id))
                    id += u'-' + QString::number(object->connections().count());
                if (AddLink(*object, id, *target, type))
                    existing.insert(type, target->id());
            }
        }
        OrderByTime(*object);
    }
}

} // namespace analysis
