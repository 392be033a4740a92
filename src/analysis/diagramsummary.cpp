#include "analysis/diagramsummary.h"

#include <QHash>
#include <set>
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
    // A link from A to B of type T, keyed so that the same link held from B's side matches it.
    using LinkKey = std::tuple<QString, QString, QString>;
    std::set<LinkKey> links;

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
            const QString &from = node->id();
            const QString &to = connection->target;
            const LinkKey key = from < to ? LinkKey{from, to, connection->connectionType}
                                          : LinkKey{to, from, connection->connectionType};
            if (!links.insert(key).second)
                continue;
            connections.add(connection->connectionType);
        }
        const model::NodeList &children = node->childNodes();
        for (int position = children.count(); position >= 1; --position)
            stack.push_back(children.at(position));
    }
    return summary;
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
