#pragma once

#include "documents/xmlnode.h"
#include "model/cattribute.h"
#include "model/cnode.h"
#include "model/diagramstate.h"
#include "model/idsource.h"

#include <optional>

namespace documents {

/// Reads a "node" element and its whole subtree into a new node. Every node read is
/// registered in state.nodeRegistry and then state.nodeIndex as its reading finishes,
/// so children come before their parents. Bad values leave fields at their defaults;
/// the reader never stops on content.
model::NodePointer ReadNodeTree(const XmlNode &nodeElement, model::DiagramState &state, model::IdSource &ids);

/// Reads an "attribute" element with its "parameter" children.
model::CAttribute ReadAttribute(const XmlNode &attributeElement);

/// The diagram family of a document's root: the first "type" child element's text when
/// there is one, else the "type" attribute; "uml" 0, "BoxAndPointer" 1, anything else 2.
int DiagramKindOfDocument(const XmlNode &root);

/// A coordinate as the document gives it: a number in the 16-bit range, fractions
/// rounded half to even; nothing for text that is not such a number.
std::optional<qint16> ParseCoordinate(const QString &text);

/// A 32-bit whole number, fractions rounded half to even; nothing when it does not fit.
std::optional<qint32> ParseWholeNumber(const QString &text);

/// "True"/"False" in any letter case, or a number (non-zero is true); nothing otherwise.
std::optional<bool> ParseNavigable(const QString &text);

} // namespace documents
