/*
 * Composes the names of nodes, connection ends and connections from their types and the names of
 * their targets. For a node, resolveNameSources picks the targets and nodeNameFrom words them; an
 * empty optional means the present name stays. Target names are read as they stand at the time of
 * the call, so an item's sources need their final names before the item is named. NameSourcesOf
 * tells which items those are.
 */
#include "analysis/determinename.h"

#include "model/textliterals.h"

#include <QStringBuilder>

#include <optional>

namespace analysis {

using namespace model::literals;

using model::CConnectionEnd;
using model::CNode;
using model::ItemIndex;

namespace {

// Ends have no node type here and yield a static empty string, so the returned reference stays
// valid.
const QString &typeOf(const model::CDiagramItem &item)
{
    static const QString none;
    return item.isConnectionEnd() ? none : static_cast<const CNode &>(item).nodeType();
}

// The items whose names name a node: the targets of its first two ends, or of its first
// two connections, or of its only connection, as its rule needs; null where an entry or
// its target is missing.
struct NameSources {
    // Also holds the target of a node's only connection, in which case the second stays null.
    const model::CDiagramItem *first = nullptr;
    const model::CDiagramItem *second = nullptr;
};

// Targets of the first two entries of a node's list; both null unless both are found.
template <typename List>
NameSources firstTwoTargets(const List &list, const ItemIndex &index)
{
    const auto &entries = list.entries();
    if (entries.size() < 2)
        return {};
    const model::CDiagramItem *first = entries[0].item->targetItem(index);
    const model::CDiagramItem *second = first ? entries[1].item->targetItem(index) : nullptr;
    return second ? NameSources{first, second} : NameSources{};
}

// The order of the tests must match nodeNameFrom. If the two differ, the naming finds null sources
// for its branch and keeps the old name, or words the wrong targets.
NameSources resolveNameSources(const CNode &node, const ItemIndex &index)
{
    // The branches of the naming below, in its order.
    if (node.hasExplicitName() || node.nodeType() == u"Pseudostate"_sv || node.nodeType() == u"FinalState"_sv)
        return {};
    if (!node.connectionEnds().isEmpty())
        return firstTwoTargets(node.connectionEnds(), index);
    const auto &connections = node.connections();
    // A Generalization needs two targets even if it has one connection; the pair is then null and
    // the name stays.
    if (node.nodeType() == u"Generalization"_sv || connections.count() >= 2)
        return firstTwoTargets(connections, index);
    if (connections.count() == 1)
        return {connections.entries()[0].item->targetItem(index), nullptr};
    return {};
}

std::optional<QString> nodeNameFrom(const CNode &node, const NameSources &sources)
{
    if (node.hasExplicitName())
        return std::nullopt;
    const QString &type = node.nodeType();
    if (type == u"Pseudostate"_sv)
        return QStringLiteral("Start state");
    if (type == u"FinalState"_sv)
        return QStringLiteral("Final state");
    const bool both = sources.first && sources.second;
    if (!node.connectionEnds().isEmpty()) {
        if (!both)
            return std::nullopt;
        return QStringLiteral("Association between ") + sources.first->name() + QStringLiteral(" and ")
            + sources.second->name();
    }
    const auto &connections = node.connections();
    if (type == u"Generalization"_sv) {
        if (!both)
            return std::nullopt;
        // Here at() counts from 1, so this is the connection that led to the first source. If its
        // type is "Generalization of" and the targets are A and B, the name is "Generalization of
        // A by B"; with any other type it is "Generalization of B by A".
        const bool firstIsGeneral = connections.at(1)->connectionType == u"Generalization of"_sv;
        const QString &general = firstIsGeneral ? sources.first->name() : sources.second->name();
        const QString &specific = firstIsGeneral ? sources.second->name() : sources.first->name();
        return QStringLiteral("Generalization of ") + general + QStringLiteral(" by ") + specific;
    }
    // With three or more connections only the first two targets enter the name.
    if (connections.count() >= 2) {
        if (!both)
            return std::nullopt;
        return type + u' ' + sources.first->name() + QStringLiteral(" and ") + sources.second->name();
    }
    if (connections.count() == 1) {
        if (!sources.first)
            return std::nullopt;
        return type + u' ' + sources.first->name();
    }
    // Nothing is joined, so the id tells nodes of one type apart: type "Class" with id "7" gives
    // "Class 7".
    return type + u' ' + node.nodeID();
}

std::optional<QString> endNameFrom(const CConnectionEnd &end, const model::CDiagramItem *target)
{
    if (!target)
        return std::nullopt;
    // An end without a parent gets an empty type, which matches neither special case and falls
    // through to the general wording.
    const QString parentType = end.parent() ? end.parent()->nodeType() : QString();
    const QString &targetType = typeOf(*target);
    if (parentType == u"Actor"_sv && targetType == u"UseCase"_sv)
        return QStringLiteral("Uses ") + target->name();
    if (parentType == u"UseCase"_sv && targetType == u"Actor"_sv)
        return QStringLiteral("Used by ") + target->name();
    // Any other direction is used word for word: end type "Role" and target "Order" give "Role to
    // Order" for "to", and "Role with Order" for "both" or an empty direction.
    const QString direction =
        (end.direction == u"both"_sv || end.direction.isEmpty()) ? QStringLiteral("with") : end.direction;
    return end.endType % u' ' % direction % u' ' % target->name();
}

} // namespace

void DetermineName(CNode &node, const ItemIndex &index)
{
    if (auto name = nodeNameFrom(node, resolveNameSources(node, index)))
        node.setNodeName(*name);
}

void DetermineName(model::CDiagramItem &item, const ItemIndex &index)
{
    // The casts select the overload. Without them the call would resolve to this same function and
    // recurse without end.
    if (item.isConnectionEnd())
        DetermineName(static_cast<CConnectionEnd &>(item), index);
    else
        DetermineName(static_cast<CNode &>(item), index);
}

std::array<const model::CDiagramItem *, 2> NameSourcesOf(const model::CDiagramItem &item, const ItemIndex &index)
{
    // An end's name reads one other item, its target; the parent contributes only its type.
    if (item.isConnectionEnd())
        return {index.find(static_cast<const CConnectionEnd &>(item).target), nullptr};
    const NameSources sources = resolveNameSources(static_cast<const CNode &>(item), index);
    return {sources.first, sources.second};
}

void DetermineName(CConnectionEnd &end, const ItemIndex &index)
{
    if (auto name = endNameFrom(end, end.targetItem(index)))
        end.setName(*name);
}

void DetermineName(model::CConnection &connection, const CNode &, const ItemIndex &index)
{
    const model::CDiagramItem *target = connection.targetItem(index);
    // The connection keeps its present name when the target is not found.
    if (!target)
        return;
    // The end's name is taken over whole, without the connection type, so the end has to be named
    // first.
    if (target->isConnectionEnd()) {
        connection.name = target->name();
        return;
    }
    // For a Generalization the connection type alone is the name; the target's own name is left
    // out.
    if (static_cast<const CNode &>(*target).nodeType() == u"Generalization"_sv) {
        connection.name = connection.connectionType;
        return;
    }
    connection.name = connection.connectionType % u' ' % target->name();
}

} // namespace analysis
