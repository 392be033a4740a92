#pragma once

#include "cnode.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace model {

/// The diagram families of a document's "type".
enum DiagramKind { UmlDiagram = 0, BoxAndPointerDiagram = 1, OtherDiagram = 2 };

/// Program-wide state of the open diagram, shared by the loader and the window's controllers.
class DiagramState
{
public:
    /// Every node read, children before parents, then nodes the user inserts.
    NodeList nodeRegistry;
    /// Every node and connection end by id.
    ItemIndex nodeIndex;
    NodePointer rootNode;
    QString rootID;
    NodePointer currentNode;
    int diagramKind = UmlDiagram;
    /// Bookmark key (0-based menu position as text) to node id.
    QMap<QString, QString> bookmarks;
    QStringList backStack;
    QStringList forwardStack;

    /// Drops the diagram and everything derived from it.
    void reset()
    {
        nodeRegistry.clear();
        nodeIndex.clear();
        rootNode.reset();
        rootID.clear();
        currentNode.reset();
        diagramKind = UmlDiagram;
        bookmarks.clear();
        backStack.clear();
        forwardStack.clear();
    }

    /// The node registered under id, or null (ends are not nodes).
    NodePointer nodeById(const QString &id) const
    {
        const auto item = nodeIndex.find(id);
        if (!item || item->isConnectionEnd())
            return nullptr;
        return std::static_pointer_cast<CNode>(item);
    }
};

} // namespace model
