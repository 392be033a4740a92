#pragma once

#include "documents/xmlnode.h"

#include <QString>

namespace documents {

/// Why an XMI file whose conversion holds no element at all is not simply an empty model:
/// a text naming the kinds of element the file defines (elements carrying an xmi.id, apart
/// from models, packages, tags and stereotypes) that no stylesheet understood. Empty when the
/// file defines nothing (no XMI.content, or an empty model), so an empty model is right.
/// `root` is the XMI file's root element.
QString UnreadXmiContent(const XmlNode &root);

/// True when the converted tree under the "node" element `rootNode` holds a node that is
/// neither a model nor a package.
bool HoldsModelElement(const XmlNode &rootNode);

} // namespace documents
