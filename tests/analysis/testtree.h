#pragma once

// Small helpers for building diagram trees through the model API in the analysis tests.

#include "model/cnode.h"
#include "model/diagramstate.h"
#include "model/idsource.h"

#include <memory>
#include <ostream>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace analysistest {

/// Ticks that count up by one per call and fractions that never repeat within a test.
class CountingIds final : public model::IdSource
{
public:
    quint32 tickCount() override { return m_tick++; }
    double randomFraction() override
    {
        m_fraction = (m_fraction + 1) % 9999999;
        return double(m_fraction) / 1e7;
    }

private:
    quint32 m_tick = 1000;
    int m_fraction = 0;
};

/// Keeps an item alive for the rest of the test run, as a diagram's state keeps its nodes.
template <typename T>
T *keep(std::unique_ptr<T> item)
{
    static std::vector<std::unique_ptr<T>> kept;
    kept.push_back(std::move(item));
    return kept.back().get();
}

inline model::CNode *makeNode(const QString &id, const QString &name, const QString &type)
{
    model::CNode *node = keep(std::make_unique<model::CNode>());
    node->setNodeID(id);
    node->setName(name);
    node->setNodeType(type);
    node->setIsAssociation(type == u"Association");
    return node;
}

inline void addChild(model::CNode *parent, model::CNode *child)
{
    parent->AddChild(child);
    child->setParent(parent);
}

inline model::CConnection *connect(model::CNode *from, const QString &targetId, const QString &type)
{
    model::CConnection connection;
    connection.id = targetId + QStringLiteral("-c") + QString::number(from->connections().count() + 1);
    connection.target = targetId;
    connection.connectionType = type;
    return from->AddConnection(std::move(connection));
}

/// Adds an end as the reader does: type "Association", exit appended, ends of an
/// association node paired.
inline model::CConnectionEnd *addEnd(model::CNode *holder, const QString &id, const QString &targetId,
                                     const QString &direction = QString())
{
    model::CConnectionEnd made;
    made.setId(id);
    made.target = targetId;
    made.direction = direction;
    made.endType = QStringLiteral("Association");
    made.setParent(holder);
    model::CConnectionEnd *end = holder->AdoptConnectionEnd(std::move(made));
    if (!end)
        return nullptr;
    holder->AddExit(model::CExit(end));
    if (holder->isAssociation() && holder->connectionEnds().count() == 2) {
        model::CConnectionEnd *first = holder->connectionEnds().at(1);
        first->other = id;
        end->other = first->id();
    }
    return end;
}

inline void place(model::CNode *node, int x, int y)
{
    node->location().setX(qint16(x));
    node->location().setY(qint16(y));
}

/// Registers a whole subtree children first, as the reader does, and sets the index.
inline void registerTree(model::DiagramState &state, model::CNode *root)
{
    struct Walk {
        static void visit(model::DiagramState &s, model::CNode *n)
        {
            for (model::CNode *child : n->childNodes())
                visit(s, child);
            s.nodeRegistry.add(n, n->id());
            s.nodeIndex.add(n, n->id());
        }
    };
    Walk::visit(state, root);
}

/// Ids of the node's children in order, joined by spaces.
inline QString childIds(const model::CNode &node)
{
    QStringList ids;
    for (const auto &child : node.childNodes())
        ids << child->id();
    return ids.join(u' ');
}

} // namespace analysistest
