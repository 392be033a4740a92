#pragma once

// Small helpers for building diagram trees through the model API in the analysis tests.

#include "model/cnode.h"
#include "model/diagramstate.h"
#include "model/idsource.h"

#include <memory>
#include <ostream>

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

inline model::NodePointer makeNode(const QString &id, const QString &name, const QString &type)
{
    auto node = std::make_shared<model::CNode>();
    node->setNodeID(id);
    node->setName(name);
    node->setNodeType(type);
    node->setIsAssociation(type == u"Association");
    return node;
}

inline void addChild(const model::NodePointer &parent, const model::NodePointer &child)
{
    parent->AddChild(child);
    child->setParent(parent.get());
}

inline std::shared_ptr<model::CConnection> connect(const model::NodePointer &from, const QString &targetId,
                                                   const QString &type)
{
    auto connection = std::make_shared<model::CConnection>();
    connection->id = targetId + QStringLiteral("-c") + QString::number(from->connections().count() + 1);
    connection->target = targetId;
    connection->connectionType = type;
    from->AddConnection(connection);
    return connection;
}

/// Adds an end as the reader does: type "Association", exit appended, ends of an
/// association node paired.
inline std::shared_ptr<model::CConnectionEnd> addEnd(const model::NodePointer &holder, const QString &id,
                                                     const QString &targetId, const QString &direction = QString())
{
    auto end = std::make_shared<model::CConnectionEnd>();
    end->setId(id);
    end->target = targetId;
    end->direction = direction;
    end->endType = QStringLiteral("Association");
    end->setParent(holder.get());
    holder->connectionEnds().add(end, id);
    holder->exits().add(std::make_shared<model::CExit>(end), id);
    if (holder->isAssociation() && holder->connectionEnds().count() == 2) {
        auto first = holder->connectionEnds().at(1);
        first->other = id;
        end->other = first->id();
    }
    return end;
}

inline void place(const model::NodePointer &node, int x, int y)
{
    node->location().setX(qint16(x));
    node->location().setY(qint16(y));
}

/// Registers a whole subtree children first, as the reader does, and sets the index.
inline void registerTree(model::DiagramState &state, const model::NodePointer &root)
{
    struct Walk {
        static void visit(model::DiagramState &s, const model::NodePointer &n)
        {
            for (const auto &child : n->childNodes())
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
