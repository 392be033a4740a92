#include "diagramwriter.h"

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

void appendNote(XmlDocument &document, XmlNode element, const QString &annotation)
{
    XmlNode note = element.appendChild(document.createElement("note"));
    const QStringList pieces = annotation.split(QStringLiteral("\r\n"));
    bool blankPiece = false;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            note.appendChild(document.createElement("br"));
        // An empty piece would be an empty text node, which writes nothing.
        if (!pieces[i].isEmpty()) {
            note.appendChild(document.createTextNode(pieces[i]));
            blankPiece = blankPiece || isBlankText(pieces[i]);
        }
    }
    // Reading drops text that is only white space unless the element asks to keep it.
    if (blankPiece)
        note.appendAttribute("xml:space", QStringLiteral("preserve"));
}

void collectTree(const CNode &node, std::unordered_set<const CNode *> &nodes)
{
    if (!nodes.insert(&node).second)
        return;
    for (const auto &child : node.childNodes())
        collectTree(*child, nodes);
}

} // namespace

XmlNode BuildNodeElement(XmlDocument &document, const CNode &node, bool displayNames)
{
    XmlNode element = document.createElement("node");
    if (element.isNull())
        return element;
    element.appendAttribute("id", node.id());
    element.appendAttribute("name", displayNames ? node.displayName() : node.name());
    element.appendAttribute("type", node.nodeType());
    // Kept so that a box-and-pointer diagram still knows where reading starts after a save.
    if (node.isStartingPoint)
        element.appendAttribute("isStartingPoint", QStringLiteral("true"));

    if (!onlySpaces(node.annotation()))
        appendNote(document, element, node.annotation());
    if (node.location().placed()) {
        XmlNode location = element.appendChild(document.createElement("location"));
        location.appendAttribute("x", QString::number(node.location().x()));
        location.appendAttribute("y", QString::number(node.location().y()));
    }
    if (!node.points().empty()) {
        XmlNode polyline = element.appendChild(document.createElement("polyline"));
        for (const model::CPoint &p : node.points()) {
            XmlNode point = polyline.appendChild(document.createElement("point"));
            point.appendAttribute("x", QString::number(p.x));
            point.appendAttribute("y", QString::number(p.y));
        }
    }
    for (const auto &connection : node.connections()) {
        XmlNode c = element.appendChild(document.createElement("connection"));
        c.appendAttribute("href", connection->target);
        c.appendAttribute("relationship", displayNames ? connection->name : connection->connectionType);
    }
    for (const auto &end : node.connectionEnds()) {
        XmlNode e = element.appendChild(document.createElement("connectionEnd"));
        e.appendAttribute("id", end->id());
        e.appendAttribute("href", end->target);
        e.appendAttribute("relationship", end->endType);
        e.appendAttribute("direction", end->direction);
        e.appendAttribute("multiplicity", end->multiplicity);
        e.appendAttribute("aggregation", end->aggregation);
        e.appendAttribute("navigable", end->navigable ? QStringLiteral("True") : QStringLiteral("False"));
    }
    for (const model::CAttribute &attribute : node.attributes()) {
        XmlNode a = element.appendChild(document.createElement("attribute"));
        a.appendAttribute("name", attribute.name);
        a.appendAttribute("type", attribute.attributeType);
        a.appendAttribute("value", attribute.attributeValue);
        a.appendAttribute("visibility", attribute.visibility);
        for (const model::CParameter &parameter : attribute.parameters) {
            XmlNode p = a.appendChild(document.createElement("parameter"));
            p.appendAttribute("name", parameter.name);
            p.appendAttribute("kind", parameter.kind);
            p.appendAttribute("type", parameter.parameterType);
        }
    }
    return element;
}

void AppendSubtree(DiagramWriteContext &context, XmlNode parentElement, const CNode &node, int level)
{
    if (!context.document || !context.written.insert(&node).second)
        return;
    XmlNode element = parentElement.appendChild(BuildNodeElement(*context.document, node, context.displayNames));
    if (element.isNull() || level + 1 > context.maxDepth)
        return;
    for (const auto &child : node.childNodes())
        AppendSubtree(context, element, *child, level + 1);

    // Child ordering may leave children out of childNodes (the association nodes of a use
    // case diagram, for one). Writing only childNodes would lose them and leave the
    // connections that lead to them dangling, so they follow the ordered children.
    if (!context.registry || node.droppedChildIDs().isEmpty())
        return;
    if (context.inTree.empty() && context.startNode)
        collectTree(*context.startNode, context.inTree);
    for (const QString &id : node.droppedChildIDs()) {
        const auto dropped = context.registry->find(id);
        if (dropped && !context.inTree.count(dropped.get()))
            AppendSubtree(context, element, *dropped, level + 1);
    }
}

XmlDocument BuildDiagramDocument(const model::DiagramState &state, const std::vector<BookmarkEntry> &bookmarkMenu,
                                 const CNode *startNode, int maxDepth, bool displayNames)
{
    QString error;
    XmlDocument document = XmlDocument::loadXML("<diagram></diagram>", &error);
    XmlNode root = document.documentElement();
    root.appendAttribute("languageVersion", QStringLiteral("1000"));
    root.appendAttribute("type", state.diagramKind == model::UmlDiagram ? QStringLiteral("uml")
                                 : state.diagramKind == model::BoxAndPointerDiagram ? QStringLiteral("BoxAndPointer")
                                                                                    : QStringLiteral("Generic Diagram"));
    DiagramWriteContext context;
    context.document = &document;
    context.displayNames = displayNames;
    context.maxDepth = maxDepth <= 0 ? 32000 : maxDepth;
    context.registry = &state.nodeRegistry;
    context.startNode = startNode ? startNode : state.rootNode.get();
    if (context.startNode)
        AppendSubtree(context, root, *context.startNode, 1);

    XmlNode bookmarks = document.createElement("bookmarks");
    // Entry 0 hidden means there are no bookmarks at all.
    if (!bookmarkMenu.empty() && bookmarkMenu.front().visible) {
        for (size_t i = 0; i < bookmarkMenu.size(); ++i) {
            XmlNode bookmark = bookmarks.appendChild(document.createElement("bookmark"));
            const BookmarkEntry &entry = bookmarkMenu[i];
            if (!entry.visible) {
                bookmark.appendAttribute("name", QString());
                bookmark.appendAttribute("target", QString());
                continue;
            }
            const qsizetype space = entry.caption.indexOf(u' ');
            bookmark.appendAttribute("name", entry.caption.mid(space + 1));
            bookmark.appendAttribute("target", state.bookmarks.value(QString::number(i)));
        }
    }
    root.appendChild(bookmarks);
    return document;
}

bool SaveDiagram(const QString &path, const model::DiagramState &state, const std::vector<BookmarkEntry> &bookmarkMenu,
                 const CNode *startNode, int maxDepth, bool displayNames, QString *error)
{
    const XmlDocument document = BuildDiagramDocument(state, bookmarkMenu, startNode, maxDepth, displayNames);
    return document.save(path, error);
}

} // namespace documents
