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
    return !version || model::roundHalfEven(*version) < 1000;
}

DiagramDocument ReadDiagramDocument(const XmlDocument &document, int diagramKind, model::DiagramState &state,
                                    model::IdSource &ids)
{
    DiagramDocument result;
    result.diagramKind = diagramKind;
    const XmlNode documentElement = document.documentElement();
    const XmlNode rootElement = documentElement.firstChildElement("node");
    if (!rootElement.isNull())
        result.root = ReadNodeTree(rootElement, state, ids);
    if (!result.root)
        result.root = state.createNode();
    result.recognitionToolRoot = IsRecognitionToolRoot(documentElement, diagramKind);

    const XmlNode bookmarks = documentElement.firstChildElement("bookmarks");
    if (!bookmarks.isNull()) {
        for (const XmlNode &bookmark : bookmarks.childElements("bookmark"))
            result.bookmarks.push_back(DocumentBookmark{bookmark.attribute("name"), bookmark.attribute("target")});
    }
    return result;
}

} // namespace documents
