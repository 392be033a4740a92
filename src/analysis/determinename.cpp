#include "analysis/determinename.h"

#include "model/textliterals.h"

#include <QStringBuilder>

namespace analysis {

using namespace model::literals;

using model::CConnectionEnd;
using model::CNode;
using model::ItemIndex;

namespace {

const QString &typeOf(const model::CDiagramItem &item)
{
    static const QString none;
    return item.isConnectionEnd() ? none : static_cast<const CNode &>(item).nodeType();
}

// Targets of the first two entries of a node's list; both null unless both are found.
template <typename List>
NameSources firstTwoTargets(const List &list, const ItemIndex &index)
{
    const auto &entries = list.entries();
    if (entries.size() < 2)
        return {};
    const model::CDiagramItem *first = index.lookup(entries[0].item->target);
    const model::CDiagramItem *second = first ? index.lookup(entries[1].item->target) : nullptr;
    return second ? NameSources{first, second} : NameSources{};
}

} // namespace

NameSources ResolveNameSources(const CNode &node, const ItemIndex &index)
{
    // The branches of the naming below, in its order.
    if (node.hasExplicitName() || node.nodeType() == u"Pseudostate"_sv || node.nodeType() == u"FinalState"_sv)
        return {};
    if (!node.connectionEnds().isEmpty())
        return firstTwoTargets(node.connectionEnds(), index);
    const auto &connections = node.connections();
    if (node.nodeType() == u"Generalization"_sv || connections.count() >= 2)
        return firstTwoTargets(connections, index);
    if (connections.count() == 1)
        return {index.lookup(connections.entries()[0].item->target), nullptr};
    return {};
}

void DetermineName(CNode &node, const ItemIndex &index)
{
    DetermineName(node, ResolveNameSources(node, index));
}

void DetermineName(CNode &node, const NameSources &sources)
{
    if (node.hasExplicitName())
        return;
    const QString &type = node.nodeType();
    if (type == u"Pseudostate"_sv) {
        node.setNodeName(QStringLiteral("Start state"));
        return;
    }
    if (type == u"FinalState"_sv) {
        node.setNodeName(QStringLiteral("Final state"));
        return;
    }
    const bool both = sources.first && sources.second;
    if (!node.connectionEnds().isEmpty()) {
        if (both)
            node.setNodeName(QStringLiteral("Association between ") + sources.first->name() + QStringLiteral(" and ")
                             + sources.second->name());
        return;
    }
    const auto &connections = node.connections();
    if (type == u"Generalization"_sv) {
        if (!both)
            return;
        const bool firstIsGeneral = connections.at(1)->connectionType == u"Generalization of"_sv;
        const QString &general = firstIsGeneral ? sources.first->name() : sources.second->name();
        const QString &specific = firstIsGeneral ? sources.second->name() : sources.first->name();
        node.setNodeName(QStringLiteral("Generalization of ") + general + QStringLiteral(" by ") + specific);
        return;
    }
    if (connections.count() >= 2) {
        if (both)
            node.setNodeName(type + u' ' + sources.first->name() + QStringLiteral(" and ") + sources.second->name());
        return;
    }
    if (connections.count() == 1) {
        if (sources.first)
            node.setNodeName(type + u' ' + sources.first->name());
        return;
    }
    node.setNodeName(type + u' ' + node.nodeID());
}

void DetermineName(CConnectionEnd &end, const ItemIndex &index)
{
    DetermineName(end, index.lookup(end.target));
}

void DetermineName(CConnectionEnd &end, const model::CDiagramItem *target)
{
    if (!target)
        return;
    const QString parentType = end.parent() ? end.parent()->nodeType() : QString();
    const QString &targetType = typeOf(*target);
    if (parentType == u"Actor"_sv && targetType == u"UseCase"_sv) {
        end.setName(QStringLiteral("Uses ") + target->name());
        return;
    }
    if (parentType == u"UseCase"_sv && targetType == u"Actor"_sv) {
        end.setName(QStringLiteral("Used by ") + target->name());
        return;
    }
    const QString direction =
        (end.direction == u"both"_sv || end.direction.isEmpty()) ? QStringLiteral("with") : end.direction;
    end.setName(end.endType % u' ' % direction % u' ' % target->name());
}

void DetermineName(model::CConnection &connection, const CNode &, const ItemIndex &index)
{
    DetermineName(connection, index.lookup(connection.target));
}

void DetermineName(model::CConnection &connection, const model::CDiagramItem *target)
{
    if (!target)
        return;
    if (target->isConnectionEnd()) {
        connection.name = target->name();
        return;
    }
    if (static_cast<const CNode &>(*target).nodeType() == u"Generalization"_sv) {
        connection.name = connection.connectionType;
        return;
    }
    connection.name = connection.connectionType % u' ' % target->name();
}

} // namespace analysis
