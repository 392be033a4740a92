#pragma once

#include "documents/diagramvalues.h"
#include "documents/xmlnode.h"
#include "model/cattribute.h"
#include "model/cnode.h"
#include "model/diagramstate.h"
#include "model/idsource.h"

#include <memory>

namespace documents {

class Reader;

/// The reader of "node" elements, for a parse that hands over each element as it goes
/// (XmlElementListener): enterNode() when a "node" element starts, finishNode() once its
/// content is complete, with its child nodes entered and finished in between, exactly as
/// ReadNodeTree walks a tree. What finishNode() reads is the element's own attributes and its
/// direct children other than nodes, so everything else may be freed once it returns.
class NodeTreeReader
{
public:
    /// What a child element of a "node" element is to the reader.
    enum class Role { Node, Content, Other };

    NodeTreeReader(const xmlDoc *document, model::DiagramState &state, model::IdSource &ids);
    ~NodeTreeReader();
    NodeTreeReader(const NodeTreeReader &) = delete;
    NodeTreeReader &operator=(const NodeTreeReader &) = delete;

    Role roleOf(const xmlNode *element) const;
    /// False when the element is left out with everything under it: neither it nor any
    /// element inside it is entered, and it is not finished.
    bool enterNode(const xmlNode *element);
    /// Reads the node entered last, registers it and makes it a child of the node entered
    /// before it; returns it.
    model::CNode *finishNode(const xmlNode *element);

private:
    std::unique_ptr<Reader> m_reader;
};

/// Reads a "node" element and its whole subtree into a new node. Every node read is
/// registered in state.nodeRegistry and then state.nodeIndex as its reading finishes,
/// so children come before their parents; state owns every node made. Of the nodes that
/// share an id (compared regardless of letter case) the first in document order is read
/// and every later one is left out with its subtree, so that the tree and the registry
/// always hold the same nodes; null when the element's own id is already registered.
/// Bad values leave fields at their defaults; the reader never stops on content.
model::CNode *ReadNodeTree(const XmlNode &nodeElement, model::DiagramState &state, model::IdSource &ids);

/// Reads an "attribute" element with its "parameter" children.
model::CAttribute ReadAttribute(const XmlNode &attributeElement);

/// The diagram family of a document's root: the first "type" child element's text when
/// there is one, else the "type" attribute; "uml" 0, "BoxAndPointer" 1, anything else 2.
int DiagramKindOfDocument(const XmlNode &root);

} // namespace documents
