/*
 * Gathers what a diagram document holds into a DiagramDocument: the node tree is read first, then
 * the bookmarks, the kind and the root's origin are added around it. DiagramDocumentAround() is
 * separate so that a tree already read by other means can be completed the same way.
 */
#include "documents/diagramdocument.h"

#include "documents/diagramreader.h"
#include "documents/diagramvalues.h"

namespace documents {

bool IsRecognitionToolRoot(const XmlNode &documentElement, int diagramKind)
{
    if (diagramKind == model::UmlDiagram)
        return false;
    bool present = false;
    const QString text = documentElement.attribute("languageVersion", &present);
    if (!present)
        return true;
    const auto version = ParseNumber(text);
    // Rounding comes before the comparison: 999.4 becomes 999 and counts as below 1000, while
    // 999.5 becomes 1000 and does not.
    return !version || model::roundHalfEven(*version) < 1000;
}

DiagramDocument DiagramDocumentAround(const XmlNode &documentElement, model::CNode *root, int diagramKind,
                                      model::DiagramState &state)
{
    DiagramDocument result;
    result.diagramKind = diagramKind;
    result.root = root ? root : state.createNode();
    result.recognitionToolRoot = IsRecognitionToolRoot(documentElement, diagramKind);
    const XmlNode bookmarks = documentElement.firstChildElement("bookmarks");
    if (!bookmarks.isNull()) {
        // Entries lacking a name or target are kept too, since a bookmark is known by its
        // position.
        for (const XmlNode &bookmark : bookmarks.childElements("bookmark"))
            result.bookmarks.push_back(DocumentBookmark{bookmark.attribute("name"), bookmark.attribute("target")});
    }
    return result;
}

DiagramDocument ReadDiagramDocument(const XmlDocument &document, int diagramKind, model::DiagramState &state,
                                    model::IdSource &ids)
{
    const XmlNode documentElement = document.documentElement();
    const XmlNode rootElement = documentElement.firstChildElement("node");
    model::CNode *root = rootElement.isNull() ? nullptr : ReadNodeTree(rootElement, state, ids);
    return DiagramDocumentAround(documentElement, root, diagramKind, state);
}

} // namespace documents
