#pragma once

#include "documents/diagramdocument.h"
#include "documents/xmldocument.h"
#include "documents/xmlsafety.h"
#include "model/cnode.h"
#include "model/diagramstate.h"

#include <QString>

#include <unordered_set>
#include <vector>

namespace documents {

/// What the elements of one document being written share.
struct DiagramWriteContext {
    /// Display names in "name" and connection names in "relationship" (graphical view).
    bool displayNames = false;
    int maxDepth = 32000;
    /// Set when the tree goes deeper than a saved file may nest; the deeper nodes are left out.
    bool tooDeep = false;
    /// Where children left out of childNodes by ordering are looked up; none: not written.
    const model::NodeList *registry = nullptr;
    /// Nodes already written (a node is never written twice).
    std::unordered_set<const model::CNode *> written;
    /// Nodes reachable through childNodes from the start node, filled when first needed.
    std::unordered_set<const model::CNode *> inTree;
    const model::CNode *startNode = nullptr;
};

/// Levels of nodes a saved file holds: the root element and the two levels inside a node
/// (a note's line break, an attribute's parameter) must stay within what reading accepts.
constexpr int kMaxSavedNodeDepth = kMaxElementDepth - 3;

/// Writes a whole diagram document to `path` through QSaveFile, so a failed save leaves
/// the old file as it was. `startNode` null means the root; `maxDepth` <= 0 means 32000
/// levels. False with *error naming the file and the reason; a tree nested deeper than
/// kMaxSavedNodeDepth is refused and the file is left as it was, so every saved file opens again.
bool SaveDiagram(const QString &path, const model::DiagramState &state, const std::vector<BookmarkEntry> &bookmarkMenu,
                 const model::CNode *startNode, int maxDepth, bool displayNames, QString *error);

/// The whole document SaveDiagram would write, as a tree.
XmlDocument BuildDiagramDocument(const model::DiagramState &state, const std::vector<BookmarkEntry> &bookmarkMenu,
                                 const model::CNode *startNode, int maxDepth, bool displayNames);

/// A new "node" element for `node` with everything but its child nodes; not attached.
XmlNode BuildNodeElement(XmlDocument &document, const model::CNode &node, bool displayNames);

} // namespace documents
