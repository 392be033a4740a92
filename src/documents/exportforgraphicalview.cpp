#include "exportforgraphicalview.h"

#include "diagramwriter.h"
#include "savefile.h"
#include "xsltstylesheet.h"

#include <QDir>

namespace documents {

namespace {

QString documentType(int diagramKind)
{
    if (diagramKind == model::UmlDiagram)
        return QStringLiteral("uml");
    if (diagramKind == model::BoxAndPointerDiagram)
        return QStringLiteral("BoxAndPointer");
    return QStringLiteral("Generic Diagram");
}

// The node an exit leads to: the node itself, or the node holding the end it names.
const model::CNode *exitTarget(const model::DiagramState &state, const model::CExit &exit)
{
    const auto item = exit.targetItem(state.nodeIndex);
    if (!item)
        return nullptr;
    if (item->isConnectionEnd())
        return static_cast<const model::CConnectionEnd *>(item)->parent();
    return static_cast<const model::CNode *>(item);
}

void appendNode(XmlDocument &document, XmlNode root, const model::CNode &node, int &unplacedCount)
{
    XmlNode element = root.appendChild(BuildNodeElement(document, node, true));
    // A node without a location gets the next cell of the drawing's grid; counting here keeps
    // the stylesheet from counting preceding nodes for every box and line.
    if (!node.location().placed())
        element.setAttribute("cell", QString::number(++unplacedCount));
    // The display variant puts the connection's name in "relationship"; its type tells the
    // drawing which arrowhead to use.
    int position = 0;
    const auto &connections = node.connections();
    for (XmlNode child = element.firstChildElement("connection"); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.name() != u"connection")
            continue;
        const auto connection = connections.at(++position);
        if (connection)
            child.setAttribute("type", connection->connectionType);
    }
}

} // namespace

XmlDocument BuildGraphicalViewDocument(const model::DiagramState &state, const model::CNode &currentNode)
{
    QString error;
    XmlDocument document = XmlDocument::loadXML("<diagram></diagram>", &error);
    XmlNode root = document.documentElement();
    root.setAttribute("languageVersion", QStringLiteral("1000"));
    root.setAttribute("type", documentType(state.diagramKind));
    int unplacedCount = 0;
    if (!currentNode.exits().isEmpty()) {
        for (const auto &exit : currentNode.exits()) {
            if (const model::CNode *target = exitTarget(state, *exit))
                appendNode(document, root, *target, unplacedCount);
        }
    } else {
        for (const auto &child : currentNode.childNodes())
            appendNode(document, root, *child, unplacedCount);
    }
    return document;
}

bool ExportForGraphicalView(const model::DiagramState &state, const model::CNode &currentNode, const QString &path,
                            QString *error)
{
    return BuildGraphicalViewDocument(state, currentNode).save(path, error);
}

std::vector<std::pair<QByteArray, QString>> GraphicalViewParameters(const GraphicalViewOptions &options)
{
    return {{"scheme", options.darkScheme ? QStringLiteral("dark") : QStringLiteral("light")},
            {"highlight", options.highlightID}};
}

bool WriteGraphicalView(const model::DiagramState &state, const model::CNode &currentNode,
                        const GraphicalViewOptions &options, GraphicalViewFiles *files, QString *error)
{
    QStringList problems;
    const auto note = [&problems](const QString &problem) {
        if (!problem.isEmpty())
            problems << problem;
    };
    const QString folder = options.tempFolder.isEmpty() ? QDir::tempPath() : options.tempFolder;
    GraphicalViewFiles written{folder + QStringLiteral("/toSVG.xml"), folder + QStringLiteral("/temp.svg")};

    QString problem;
    if (!ExportForGraphicalView(state, currentNode, written.exportPath, &problem))
        note(problem);
    XsltStylesheet stylesheet = XsltStylesheet::load(options.stylesheetPath, &problem);
    if (stylesheet.isNull())
        note(problem);
    XmlDocument picture = XmlDocument::load(written.exportPath, &problem);
    if (picture.isNull())
        note(problem);

    QByteArray text = picture.isNull() ? QByteArray() : picture.toByteArray();
    if (!stylesheet.isNull() && !picture.isNull()) {
        const QByteArray result = stylesheet.transform(picture, GraphicalViewParameters(options), &problem);
        if (result.isEmpty()) {
            note(problem); // the untransformed export is saved instead
        } else {
            // Parsed again only to be sure the result is a well-formed document: the text
            // that parsed is the text saved, without writing the same tree out once more.
            if (XmlDocument::loadXML(result, &problem).isNull()) {
                note(problem);
                text.clear();
            } else {
                text = result;
            }
        }
    }
    const bool saved = WriteFileSafely(written.svgPath, [&text](QIODevice &file) {
        return file.write(text) == text.size();
    }, &problem);
    if (!saved)
        note(problem);
    if (files)
        *files = written;
    if (error)
        *error = problems.join(QStringLiteral("; "));
    return saved;
}

} // namespace documents
