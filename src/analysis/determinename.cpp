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

std::optional<QString> nameOf(const ItemIndex &index, const QString &id)
{
    const auto item = index.find(id);
    if (!item)
        return std::nullopt;
    return item->name();
}

// Names of the targets of the first two entries of a node's list, or nothing when either
// entry or its target is missing.
template <typename List>
std::optional<std::pair<QString, QString>> firstTwoTargetNames(const List &list, const ItemIndex &index)
{
    const auto first = list.at(1);
    const auto second = list.at(2);
    if (!first || !second)
        return std::nullopt;
    const auto firstName = nameOf(index, first->target);
    if (!firstName)
        return std::nullopt;
    const auto secondName = nameOf(index, second->target);
    if (!secondName)
        return std::nullopt;
    return std::make_pair(*firstName, *secondName);
}

const QString &typeOf(const model::CDiagramItem &item)
{
    static const QString none;
    return item.isConnectionEnd() ? none : static_cast<const CNode &>(item).nodeType();
}

} // namespace

void DetermineName(CNode &node, const ItemIndex &index)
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
    if (!node.connectionEnds().isEmpty()) {
        if (const auto names = firstTwoTargetNames(node.connectionEnds(), index))
            node.setNodeName(QStringLiteral("Association between ") + names->first + QStringLiteral(" and ")
                             + names->second);
        return;
    }
    const auto &connections = node.connections();
    if (type == u"Generalization"_sv) {
        const auto names = firstTwoTargetNames(connections, index);
        if (!names)
            return;
        const bool firstIsGeneral = connections.at(1)->connectionType == u"Generalization of"_sv;
        const QString &general = firstIsGeneral ? names->first : names->second;
        const QString &specific = firstIsGeneral ? names->second : names->first;
        node.setNodeName(QStringLiteral("Generalization of ") + general + QStringLiteral(" by ") + specific);
        return;
    }
    if (connections.count() >= 2) {
        if (const auto names = firstTwoTargetNames(connections, index))
            node.setNodeName(type + u' ' + names->first + QStringLiteral(" and ") + names->second);
        return;
    }
    if (connections.count() == 1) {
        if (const auto name = nameOf(index, connections.at(1)->target))
            node.setNodeName(type + u' ' + *name);
        return;
    }
    node.setNodeName(type + u' ' + node.nodeID());
}

void DetermineName(CConnectionEnd &end, const ItemIndex &index)
{
    const auto target = index.find(end.target);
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
