/*
 * Once the root is accepted, a stack holds one Part for every open element: elementStarted pushes
 * it and elementEnded pops it. Nodes are finished as they close, inner before outer, and the
 * outermost becomes m_root. The result of elementEnded is true for elements that can go and false
 * for those that must stay in the tree. take comes last.
 */
#include "documents/diagramstreamreader.h"

namespace documents {

DiagramStreamReader::DiagramStreamReader(RootTest readsRoot, model::IdSource &ids)
    : m_readsRoot(std::move(readsRoot)), m_ids(ids)
{
}

DiagramStreamReader::~DiagramStreamReader() = default;

DiagramStreamReader::Part DiagramStreamReader::partOf(const xmlNode *element)
{
    const auto first = [element](const char *name, bool &seen) {
        if (seen || !matchesQualifiedName(element->name, element->ns, name))
            return false;
        seen = true;
        return true;
    };
    if (m_open.empty())
        return Part::Ignored;
    switch (m_open.back()) {
    case Part::Root:
        // Only the first "node" is the diagram's; later ones are never read.
        if (m_reader->roleOf(element) == NodeTreeReader::Role::Node && !m_rootNodeSeen) {
            // Set before enterNode answers, so a refused first node is not replaced by a later
            // one.
            m_rootNodeSeen = true;
            return m_reader->enterNode(element) ? Part::Node : Part::Ignored;
        }
        return first("type", m_typeSeen) || first("bookmarks", m_bookmarksSeen) ? Part::Kept : Part::Ignored;
    case Part::Node:
        switch (m_reader->roleOf(element)) {
        case NodeTreeReader::Role::Node:
            return m_reader->enterNode(element) ? Part::Node : Part::Ignored;
        case NodeTreeReader::Role::Content:
            // Content and everything below it is still in the tree when finishNode is handed the
            // enclosing node.
            return Part::Kept;
        case NodeTreeReader::Role::Other:
            return Part::Ignored;
        }
        return Part::Ignored;
    case Part::Kept:
        return Part::Kept;
    case Part::Ignored:
        return Part::Ignored;
    }
    return Part::Ignored;
}

bool DiagramStreamReader::elementStarted(xmlNodePtr element)
{
    if (m_open.empty()) {
        // An empty stack with m_reader set means the root has already closed, so no second reading
        // starts.
        if (m_reader || !m_readsRoot(XmlNode(element)))
            return false;
        m_reader = std::make_unique<NodeTreeReader>(element->doc, m_read.nodes, m_ids);
        m_open.push_back(Part::Root);
        return true;
    }
    m_open.push_back(partOf(element));
    return true;
}

bool DiagramStreamReader::elementEnded(xmlNodePtr element)
{
    if (m_open.empty())
        return false;
    const Part part = m_open.back();
    m_open.pop_back();
    switch (part) {
    case Part::Node: {
        model::CNode *node = m_reader->finishNode(element);
        // The stack cannot be empty here: partOf gives Part::Node only under an open Root or Node.
        if (m_open.back() == Part::Root)
            m_root = node;
        return true;
    }
    case Part::Ignored:
        return true;
    case Part::Root:
    case Part::Kept:
        return false;
    }
    return false;
}

ReadDiagram DiagramStreamReader::take(const XmlDocument &document, int diagramKind)
{
    // This comes first because it needs m_root and the nodes before they are given up.
    m_read.document = DiagramDocumentAround(document.documentElement(), m_root, diagramKind, m_read.nodes);
    m_reader.reset();
    m_root = nullptr;
    return std::move(m_read);
}

} // namespace documents
