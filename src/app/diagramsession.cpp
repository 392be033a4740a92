/*
 * Holds one opened diagram for the command-line modes and derives their results from it. open
 * fills m_state and the bookmark menu, and the const methods then read them: outline as text, save
 * as a document, writeGraphicalView as an SVG picture. The picture is first made in a temporary
 * folder and copied to its target only once it is known to be complete.
 */
#include "app/diagramsession.h"

#include "analysis/outline.h"
#include "app/opendiagramfile.h"
#include "app/standardfolders.h"
#include "documents/diagramwriter.h"
#include "documents/exportforgraphicalview.h"
#include "documents/savefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace app {

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The first diagram in reading order that has something to draw (or, with `empty`, any).
const model::CNode *findDiagram(const model::CNode &node, bool empty)
{
    // The node is tested before its children, so an outer diagram is found ahead of those nested
    // in it. Exits alone are enough to count as something to draw.
    if (node.isGraphical() && (empty || !node.childNodes().isEmpty() || !node.exits().isEmpty()))
        return &node;
    for (const auto &child : node.childNodes()) {
        if (const model::CNode *found = findDiagram(*child, empty))
            return found;
    }
    return nullptr;
}

} // namespace

bool DiagramSession::open(const QString &path, bool relationshipsAsNodes, documents::FileError *error)
{
    OpenedDiagram opened = OpenDiagramFile(path, StandardFolders(), relationshipsAsNodes, m_state);
    if (!opened.opened()) {
        *error = std::move(opened.error);
        return false;
    }
    // Kept beside the state because save passes it on to the document writer.
    m_bookmarkMenu = std::move(opened.bookmarkMenu);
    m_state.currentNode = m_state.rootNode;
    return true;
}

QString DiagramSession::outline() const
{
    if (!m_state.rootNode)
        return QString();
    return analysis::BuildContents(*m_state.rootNode, m_state.nodeIndex).text;
}

bool DiagramSession::save(const QString &path, QString *error) const
{
    return documents::SaveDiagram(path, m_state, m_bookmarkMenu, nullptr, 0, false, error);
}

const model::CNode *DiagramSession::firstDiagram() const
{
    if (!m_state.rootNode)
        return nullptr;
    // Two passes, so that a diagram with content is preferred even when an empty one comes
    // earlier. If no node is graphical, the root itself is returned; null means that there is no
    // root.
    const model::CNode *diagram = findDiagram(*m_state.rootNode, false);
    if (!diagram)
        diagram = findDiagram(*m_state.rootNode, true);
    return diagram ? diagram : m_state.rootNode;
}

bool DiagramSession::writeGraphicalView(const QString &path, QString *error) const
{
    const model::CNode *diagram = firstDiagram();
    if (!diagram) {
        *error = nativePath(path) + QStringLiteral(": there is no diagram to draw");
        return false;
    }
    // A folder of its own, so that runs side by side do not share the window's files.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        *error = QStringLiteral("no temporary folder: ") + folder.errorString();
        return false;
    }
    documents::GraphicalViewOptions options;
    options.stylesheetPath = StandardFolders().applicationFolder + QStringLiteral("/config/Ostra-SVG.xsl");
    options.tempFolder = folder.path();
    documents::GraphicalViewFiles files;
    QString problems;
    // Problems can be reported even when this returns true, which is why they are looked at again
    // after the picture has been read.
    if (!documents::WriteGraphicalView(m_state, *diagram, options, &files, &problems)) {
        *error = problems;
        return false;
    }
    QFile picture(files.svgPath);
    if (!picture.open(QIODevice::ReadOnly)) {
        *error = nativePath(files.svgPath) + QStringLiteral(": ") + picture.errorString();
        return false;
    }
    // Read whole into memory, since the temporary folder is deleted with its files when this
    // method returns.
    const QByteArray text = picture.readAll();
    // A picture that could not be drawn is a failure here, where a script relies on it.
    if (!problems.isEmpty() || text.isEmpty()) {
        *error = problems.isEmpty() ? QStringLiteral("the stylesheet gave no picture") : problems;
        return false;
    }
    return documents::WriteFileSafely(path, [&text](QIODevice &file) { return file.write(text) == text.size(); },
                                      error);
}

} // namespace app
