#include "diagramwriter.h"

#include "savefile.h"
#include "xmltextwriter.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

namespace documents {

using model::CNode;

namespace {

// Leading and trailing spaces only (tabs and line breaks count as content).
bool onlySpaces(const QString &text)
{
    for (const QChar c : text) {
        if (c != u' ')
            return false;
    }
    return true;
}

bool isBlankText(QStringView text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    return true;
}

// Builds the same elements as XmlTextWriter writes, into an XmlDocument.
class DomSink
{
public:
    DomSink(XmlDocument &document, XmlNode parent) : m_document(document)
    {
        if (!parent.isNull())
            m_open.push_back(parent);
    }

    void startElement(const char *name)
    {
        XmlNode element = m_document.createElement(name);
        if (!m_open.empty())
            element = m_open.back().appendChild(element);
        if (m_first.isNull())
            m_first = element;
        m_open.push_back(element);
    }
    void attribute(const char *name, const QString &value) { m_open.back().appendAttribute(name, value); }
    void text(const QString &value) { m_open.back().appendChild(m_document.createTextNode(value)); }
    void endElement() { m_open.pop_back(); }
    XmlNode first() const { return m_first; }

private:
    XmlDocument &m_document;
    std::vector<XmlNode> m_open;
    XmlNode m_first;
};

template <typename Sink>
void writeNote(Sink &sink, const QString &annotation)
{
    // Reading ends every note with CR LF; dropping one here keeps an annotation from growing
    // by a line at every save and reopen.
    const QString text = annotation.endsWith(QStringLiteral("\r\n")) ? annotation.chopped(2) : annotation;
    const QStringList pieces = text.split(QStringLiteral("\r\n"));
    sink.startElement("note");
    // Reading drops text that is only white space unless the element asks to keep it.
    if (std::any_of(pieces.begin(), pieces.end(), [](const QString &p) { return !p.isEmpty() && isBlankText(p); }))
        sink.attribute("xml:space", QStringLiteral("preserve"));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            sink.startElement("br");
            sink.endElement();
        }
        // An empty piece would be an empty text node, which writes nothing.
        if (!pieces[i].isEmpty())
            sink.text(pieces[i]);
    }
    sink.endElement();
}

// The "node" element with everything but its child nodes; left open for them.
template <typename Sink>
void writeNodeElement(Sink &sink, const CNode &node, bool displayNames)
{
    sink.startElement("node");
    sink.attribute("id", node.id());
    // A name the load passes gave an unnamed node is given again at the next open; saved, it
    // would count as the user's and change how the diagram orders and names its nodes.
    sink.attribute("name", displayNames ? node.displayName() : node.hasExplicitName() ? node.name() : QString());
    sink.attribute("type", node.nodeType());
    // Kept so that a box-and-pointer diagram still knows where reading starts after a save.
    if (node.isStartingPoint)
        sink.attribute("isStartingPoint", QStringLiteral("true"));

    if (!onlySpaces(node.annotation()))
        writeNote(sink, node.annotation());
    if (node.location().placed()) {
        sink.startElement("location");
        sink.attribute("x", QString::number(node.location().x()));
        sink.attribute("y", QString::number(node.location().y()));
        sink.endElement();
    }
    if (!node.points().empty()) {
        sink.startElement("polyline");
        for (const model::CPoint &p : node.points()) {
            sink.startElement("point");
            sink.attribute("x", QString::number(p.x));
            sink.attribute("y", QString::number(p.y));
            sink.endElement();
        }
        sink.endElement();
    }
    for (const auto &connection : node.connections()) {
        if (connection->derived && !displayNames)
            continue;
        sink.startElement("connection");
        sink.attribute("href", connection->target);
        sink.attribute("relationship", displayNames ? connection->name : connection->connectionType);
        sink.endElement();
    }
    static const QString trueText = QStringLiteral("True");
    static const QString falseText = QStringLiteral("False");
    for (const auto &end : node.connectionEnds()) {
        sink.startElement("connectionEnd");
        sink.attribute("id", end->id());
        sink.attribute("href", end->target);
        sink.attribute("relationship", end->endType);
        sink.attribute("direction", end->direction);
        sink.attribute("multiplicity", end->multiplicity);
        sink.attribute("aggregation", end->aggregation);
        sink.attribute("navigable", end->navigable ? trueText : falseText);
        sink.endElement();
    }
    for (const model::CAttribute &attribute : node.attributes()) {
        sink.startElement("attribute");
        sink.attribute("name", attribute.name);
        sink.attribute("type", attribute.attributeType);
        sink.attribute("value", attribute.attributeValue);
        sink.attribute("visibility", attribute.visibility);
        for (const model::CParameter &parameter : attribute.parameters) {
            sink.startElement("parameter");
            sink.attribute("name", parameter.name);
            sink.attribute("kind", parameter.kind);
            sink.attribute("type", parameter.parameterType);
            sink.endElement();
        }
        sink.endElement();
    }
}

void collectTree(const CNode &node, std::unordered_set<const CNode *> &nodes)
{
    if (!nodes.insert(&node).second)
        return;
    for (const auto &child : node.childNodes())
        collectTree(*child, nodes);
}

bool hasChildren(const DiagramWriteContext &context, const CNode &node)
{
    return !node.childNodes().isEmpty() || (context.registry && !node.droppedChildIDs().isEmpty());
}

template <typename Sink>
void writeSubtree(Sink &sink, DiagramWriteContext &context, const CNode &node, int level)
{
    if (!context.written.insert(&node).second)
        return;
    writeNodeElement(sink, node, context.displayNames);
    if (level + 1 <= context.maxDepth && level + 1 > kMaxSavedNodeDepth && hasChildren(context, node)) {
        context.tooDeep = true;
    } else if (level + 1 <= context.maxDepth) {
        for (const auto &child : node.childNodes())
            writeSubtree(sink, context, *child, level + 1);
        // Child ordering may leave children out of childNodes (the association nodes of a
        // use case diagram, for one). Writing only childNodes would lose them and leave the
        // connections that lead to them dangling, so they follow the ordered children.
        if (context.registry && !node.droppedChildIDs().isEmpty()) {
            if (context.inTree.empty() && context.startNode)
                collectTree(*context.startNode, context.inTree);
            for (const QString &id : node.droppedChildIDs()) {
                const auto dropped = context.registry->find(id);
                if (dropped && !context.inTree.count(dropped))
                    writeSubtree(sink, context, *dropped, level + 1);
            }
        }
    }
    sink.endElement();
}

// The root element's attributes and content; the root element itself is open. False when
// the tree is too deep for a saved file to hold.
template <typename Sink>
bool writeDocumentContent(Sink &sink, const model::DiagramState &state, const std::vector<BookmarkEntry> &bookmarkMenu,
                          const CNode *startNode, int maxDepth, bool displayNames)
{
    sink.attribute("languageVersion", QStringLiteral("1000"));
    sink.attribute("type", state.diagramKind == model::UmlDiagram ? QStringLiteral("uml")
                           : state.diagramKind == model::BoxAndPointerDiagram ? QStringLiteral("BoxAndPointer")
                                                                              : QStringLiteral("Generic Diagram"));
    DiagramWriteContext context;
    context.displayNames = displayNames;
    context.maxDepth = maxDepth <= 0 ? 32000 : maxDepth;
    context.registry = &state.nodeRegistry;
    context.startNode = startNode ? startNode : state.rootNode;
    if (context.startNode)
        writeSubtree(sink, context, *context.startNode, 1);

    sink.startElement("bookmarks");
    // Entry 0 hidden means there are no bookmarks at all.
    if (!bookmarkMenu.empty() && bookmarkMenu.front().visible) {
        for (size_t i = 0; i < bookmarkMenu.size(); ++i) {
            const BookmarkEntry &entry = bookmarkMenu[i];
            sink.startElement("bookmark");
            if (entry.visible) {
                sink.attribute("name", entry.caption.mid(entry.caption.indexOf(u' ') + 1));
                sink.attribute("target", state.bookmarks.value(QString::number(i)));
            } else {
                sink.attribute("name", QString());
                sink.attribute("target", QString());
            }
            sink.endElement();
        }
    }
    sink.endElement();
    return !context.tooDeep;
}

} // namespace

XmlNode BuildNodeElement(XmlDocument &document, const CNode &node, bool displayNames)
{
    DomSink sink(document, XmlNode());
    writeNodeElement(sink, node, displayNames);
    sink.endElement();
    return sink.first();
}

XmlDocument BuildDiagramDocument(const model::DiagramState &state, const std::vector<BookmarkEntry> &bookmarkMenu,
                                 const CNode *startNode, int maxDepth, bool displayNames)
{
    QString error;
    XmlDocument document = XmlDocument::loadXML("<diagram></diagram>", &error);
    DomSink sink(document, document.documentElement());
    writeDocumentContent(sink, state, bookmarkMenu, startNode, maxDepth, displayNames);
    return document;
}

// Written straight to the file: the same bytes as saving BuildDiagramDocument, without
// building (and then freeing) a tree several times the size of the file.
bool SaveDiagram(const QString &path, const model::DiagramState &state, const std::vector<BookmarkEntry> &bookmarkMenu,
                 const CNode *startNode, int maxDepth, bool displayNames, QString *error)
{
    bool tooDeep = false;
    const bool saved = WriteFileSafely(path, [&](QIODevice &file) {
        XmlTextWriter writer(file);
        writer.startElement("diagram");
        tooDeep = !writeDocumentContent(writer, state, bookmarkMenu, startNode, maxDepth, displayNames);
        return writer.finish() && !tooDeep;
    }, error);
    if (tooDeep && error) {
        *error = QDir::toNativeSeparators(path)
                 + QStringLiteral(": the diagram nests nodes more than %1 levels deep, more than a saved file may hold;"
                                  " the file was not written").arg(kMaxSavedNodeDepth);
    }
    return saved;
}

} // namespace documents
