#pragma once

#include "documents/diagramdocument.h"
#include "documents/diagramreader.h"
#include "documents/xmlsafety.h"

#include <functional>
#include <memory>
#include <vector>

namespace documents {

/// Reads a diagram document into nodes while it is parsed, so that its whole tree never
/// exists: the root's first "node" child and its subtree go through NodeTreeReader as their
/// elements end and are then freed; the root keeps its attributes and its first "type" and
/// "bookmarks" children for DiagramDocumentAround. Whether a document is read this way is
/// decided from its root element as soon as it starts; when not, the parse builds the whole
/// tree as usual.
class DiagramStreamReader final : public XmlElementListener
{
public:
    using RootTest = std::function<bool(const XmlNode &root)>;
    DiagramStreamReader(RootTest readsRoot, model::IdSource &ids);
    ~DiagramStreamReader() override;

    bool elementStarted(xmlNodePtr element) override;
    bool elementEnded(xmlNodePtr element) override;

    /// The root element was accepted: the parse reads the document into nodes.
    bool reading() const { return m_reader != nullptr; }
    /// After a parse that succeeded, what was read; `document` is what the parse left of the
    /// document: its root element.
    ReadDiagram take(const XmlDocument &document, int diagramKind);

private:
    // What an open element is to the reading.
    enum class Part : unsigned char { Root, Node, Kept, Ignored };

    Part partOf(const xmlNode *element);

    RootTest m_readsRoot;
    model::IdSource &m_ids;
    ReadDiagram m_read;
    std::unique_ptr<NodeTreeReader> m_reader;
    std::vector<Part> m_open;
    bool m_rootNodeSeen = false, m_typeSeen = false, m_bookmarksSeen = false;
    model::CNode *m_root = nullptr;
};

} // namespace documents
