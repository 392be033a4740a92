#pragma once

#include "documents/xmldocument.h"
#include "model/diagramstate.h"
#include "model/idsource.h"

#include <QString>

#include <vector>

namespace documents {

/// One "bookmark" element of a document, by position. The writer saves a hidden entry as an
/// element with neither name nor target: it keeps its position and stays hidden.
struct DocumentBookmark {
    QString name;
    QString target;
    bool isPlaceholder() const { return name.isEmpty() && target.isEmpty(); }
};

/// One entry of the Bookmarks menu as the loader fills it and the writer saves it: visible
/// with its caption ("&2 Order: Class"), or a hidden placeholder.
struct BookmarkEntry {
    bool visible = false;
    QString caption;
};

/// What a diagram document holds, read into nodes and ready for the load passes.
struct DiagramDocument {
    /// The first "node" element's tree; an empty node when the document has none. Owned,
    /// like every node read, by the state it was read into.
    model::CNode *root = nullptr;
    /// The first "bookmarks" element's entries, in order.
    std::vector<DocumentBookmark> bookmarks;
    /// model::DiagramKind of the file as it was opened (before any conversion).
    int diagramKind = model::UmlDiagram;
    /// The root is a recognition tool's, to be renamed as a diagram by the passes.
    bool recognitionToolRoot = false;
};

/// A diagram document read into nodes, with the state of its own that owns them.
struct ReadDiagram {
    model::DiagramState nodes;
    DiagramDocument document;
};

/// Reads a converted diagram document: its node tree (every node registered in
/// state.nodeRegistry and state.nodeIndex, children before parents) and its bookmarks.
/// diagramKind is the family the open path worked out from the file before converting it.
DiagramDocument ReadDiagramDocument(const XmlDocument &document, int diagramKind, model::DiagramState &state,
                                    model::IdSource &ids);

/// What a document holds besides its node tree, around a `root` read already into `state`
/// (an empty node of the state when null): the bookmarks, the family and whether the root is a
/// recognition tool's.
DiagramDocument DiagramDocumentAround(const XmlNode &documentElement, model::CNode *root, int diagramKind,
                                      model::DiagramState &state);

/// Whether the root of a document of this family is a recognition tool's root to be
/// renamed as a diagram: not UML, and "languageVersion" absent, not a number or below 1000.
bool IsRecognitionToolRoot(const XmlNode &documentElement, int diagramKind);

} // namespace documents
