#include "analysis/diagramsummary.h"

#include <QHash>
#include <map>
#include <tuple>
#include <vector>

namespace analysis {

using model::CNode;

namespace {

class TypeCounter
{
public:
    explicit TypeCounter(QList<TypeCount> &counts) : m_counts(counts) {}
    void add(const QString &type)
    {
        const auto found = m_rows.constFind(type);
        if (found != m_rows.constEnd()) {
            ++m_counts[*found].count;
            return;
        }
        m_rows.insert(type, int(m_counts.size()));
        m_counts.append({type, 1});
    }

private:
    QList<TypeCount> &m_counts;
    QHash<QString, int> m_rows;
};

} // namespace

DiagramSummary SummariseDiagram(const CNode &diagram)
{
    DiagramSummary summary;
    summary.diagram = &diagram;
    TypeCounter nodes(summary.nodes);
    TypeCounter connections(summary.connections);
    // Links of one kind between two nodes, counted in each direction: the links going back
    // answer those going forth, so the pair holds as many relationships as its busier direction.
    using PairKey = std::tuple<QString, QString, QString>;
    std::map<PairKey, std::pair<int, int>> links;

    // Depth first with an explicit stack: a deep tree must not exhaust the call stack.
    std::vector<const CNode *> stack{&diagram};
    while (!stack.empty()) {
        const CNode *node = stack.back();
        stack.pop_back();
        if (node != &diagram)
            nodes.add(node->nodeType());
        for (const model::CConnection *connection : node->connections()) {
            // Links the load passes derive (a message's earlier and later one) are not drawn.
            if (connection->derived)
                continue;
            const QString kind = RelationshipKind(connection->connectionType);
            // Ids are the same whatever their letter case, as every lookup of the diagram has them.
            const QString from = model::foldKey(node->id());
            const QString to = model::foldKey(connection->target);
            const bool forth = from <= to;
            auto &[forward, backward] = links[forth ? PairKey{from, to, kind} : PairKey{to, from, kind}];
            int &own = forth ? forward : backward;
            const int other = forth ? backward : forward;
            if (++own > other)
                connections.add(kind);
        }
        const model::NodeList &children = node->childNodes();
        for (int position = children.count(); position >= 1; --position)
            stack.push_back(children.at(position));
    }
    return summary;
}

QString RelationshipKind(const QString &connectionType)
{
    // The back links that the conversions of UML models write, by the link they answer.
    static const QHash<QString, QString> answered{
        {QStringLiteral("Specialization"), QStringLiteral("Generalization")},
        {QStringLiteral("Shown"), QStringLiteral("Definition")},
        {QStringLiteral("Included"), QStringLiteral("Include")},
        {QStringLiteral("Extended"), QStringLiteral("Extend")},
        {QStringLiteral("Realized"), QStringLiteral("Realization")},
    };
    const QString word = connectionType.section(u' ', 0, 0, QString::SectionSkipEmpty);
    return answered.value(word, word);
}

const CNode &EnclosingDiagram(const CNode &node)
{
    const CNode *root = &node;
    for (const CNode *at = &node; at; at = at->parent()) {
        if (at->isDiagram())
            return *at;
        root = at;
    }
    return *root;
}

} // namespace analysis
