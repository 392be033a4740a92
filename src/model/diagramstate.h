#pragma once

#include "cnode.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace model {

/// The diagram families of a document's "type".
enum DiagramKind { UmlDiagram = 0, BoxAndPointerDiagram = 1, OtherDiagram = 2 };

/// Program-wide state of the open diagram, shared by the loader and the window's controllers.
/// It owns every node of the diagram; everything else refers to nodes by plain pointers,
/// valid until reset().
class DiagramState
{
public:
    DiagramState() = default;
    DiagramState(const DiagramState &) = delete;
    DiagramState &operator=(const DiagramState &) = delete;
    // Moving hands the nodes over as they are: pointers to them stay valid.
    DiagramState(DiagramState &&) = default;
    DiagramState &operator=(DiagramState &&) = default;

    /// Every node read, children before parents, then nodes the user inserts.
    NodeList nodeRegistry;
    /// Every node and connection end by id.
    ItemIndex nodeIndex;
    CNode *rootNode = nullptr;
    QString rootID;
    CNode *currentNode = nullptr;
    int diagramKind = UmlDiagram;
    /// Bookmark key (0-based menu position as text) to node id.
    QMap<QString, QString> bookmarks;
    QStringList backStack;
    QStringList forwardStack;

    /// Takes over a node made for this diagram (registered or not) and returns it; it lives
    /// until reset(). The reader hands nodes over in the order it registers them.
    CNode *adoptNode(std::unique_ptr<CNode> node);
    /// A new empty node owned by the state.
    CNode *createNode() { return adoptNode(std::make_unique<CNode>()); }
    /// Takes over the nodes of `read`, a diagram read into a state of its own, with its
    /// registries, in place of this state's; `read` is left without nodes.
    void takeNodesOf(DiagramState &read);
    /// Every node owned, in the order they were handed over.
    const std::vector<std::unique_ptr<CNode>> &ownedNodes() const { return m_nodes; }

    /// Counts the diagrams dropped by reset(): a view that kept a node pointer from an
    /// earlier diagram can tell it no longer holds.
    quint64 generation() const { return m_generation; }

    /// Drops the diagram and everything derived from it: the lists that refer to nodes
    /// first, then the nodes.
    void reset();
    /// Drops the diagram as reset() does and takes over `next`'s in its place, as a new
    /// generation.
    void replaceWith(DiagramState &&next);

    /// The node registered under id, or null (ends are not nodes).
    CNode *nodeById(const QString &id) const;

private:
    std::vector<std::unique_ptr<CNode>> m_nodes;
    quint64 m_generation = 0;
};

} // namespace model
