#pragma once

#include "documents/diagramvalues.h"
#include "documents/xmlnode.h"
#include "model/cattribute.h"
#include "model/cnode.h"
#include "model/diagramstate.h"
#include "model/idsource.h"

namespace documents {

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
