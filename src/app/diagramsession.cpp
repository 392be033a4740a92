#include "app/diagramsession.h"

#include "analysis/loaddiagram.h"
#include "analysis/outline.h"
#include "documents/diagramopener.h"
#include "documents/diagramwriter.h"
#include "documents/exportforgraphicalview.h"
#include "documents/savefile.h"
#include "mainwindow/standardfolders.h"
#include "model/idsource.h"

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
    if (node.isGraphical() && (empty || !node.childNodes().isEmpty() || !node.exits().isEmpty()))
        return &node;
    for (const auto &child : node.childNodes()) {
        if (const model::CNode *found = findDiagram(*child, empty))
            return found;
    }
    return nullptr;
}

} // namespace

void DiagramSession::showEntry(int index, const QString &caption)
{
    while (m_bookmarkCaptions.size() <= index)
        m_bookmarkCaptions.append(QString());
    m_bookmarkCaptions[index] = caption;
}

bool DiagramSession::open(const QString &path, const Options &options, QString *error)
{
    // The same folders and open path as the window, with the option given for this run only.
    const mainwindow::MainWindowFolders folders = mainwindow::StandardFolders();
    documents::OpenOptions openOptions;
    openOptions.configDir = folders.applicationFolder + QStringLiteral("/config");
    openOptions.tempDir = folders.tempFolder;
    openOptions.representRelationshipsAsNodes = options.representRelationshipsAsNodes;
    documents::PreparedDiagram prepared = documents::PrepareDiagram(path, openOptions);
    if (prepared.status == documents::OpenStatus::UnsupportedXmiVersion) {
        *error = nativePath(path) + QStringLiteral(": Unsupported XMI version: only XMI version 1.2 is supported");
        return false;
    }
    if (prepared.status != documents::OpenStatus::Ok) {
        // The open path's messages usually name the file already.
        const bool named = prepared.message.contains(path) || prepared.message.contains(nativePath(path));
        *error = named ? prepared.message
                       : nativePath(path) + (prepared.message.isEmpty() ? QString() : QStringLiteral(": ") + prepared.message);
        return false;
    }

    m_state.reset();
    m_bookmarkCaptions.clear();
    m_state.diagramKind = prepared.diagramKind;
    model::CNode *const root = analysis::LoadDiagram(prepared.document, m_state, *this, model::IdSource::system());
    m_state.rootNode = root;
    m_state.rootID = root->id();
    m_state.currentNode = root;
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
    std::vector<documents::BookmarkEntry> menu;
    for (const QString &caption : m_bookmarkCaptions)
        menu.push_back(documents::BookmarkEntry{true, caption});
    return documents::SaveDiagram(path, m_state, menu, nullptr, 0, false, error);
}

} // namespace app

namespace app {

const model::CNode *DiagramSession::firstDiagram() const
{
    if (!m_state.rootNode)
        return nullptr;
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
    options.stylesheetPath = mainwindow::StandardFolders().applicationFolder + QStringLiteral("/config/Ostra-SVG.xsl");
    options.tempFolder = folder.path();
    documents::GraphicalViewFiles files;
    QString problems;
    if (!documents::WriteGraphicalView(m_state, *diagram, options, &files, &problems)) {
        *error = problems;
        return false;
    }
    QFile picture(files.svgPath);
    if (!picture.open(QIODevice::ReadOnly)) {
        *error = nativePath(files.svgPath) + QStringLiteral(": ") + picture.errorString();
        return false;
    }
    const QByteArray text = picture.readAll();
    // A picture that could not be drawn is a failure here, where a script relies on it.
    if (!problems.isEmpty() || text.isEmpty()) {
        *error = problems.isEmpty() ? QStringLiteral("the stylesheet gave no picture") : problems;
        return false;
    }
    return documents::WriteFileSafely(path, [&text](QIODevice &file) { return file.write(text) == text.size(); },
                                      error);
}

bool DiagramSession::writeTactileGraphic(const QString &path, const views::TactileOptions &options,
                                         QStringList *messages, QString *error) const
{
    const model::CNode *diagram = firstDiagram();
    if (!diagram) {
        *error = nativePath(path) + QStringLiteral(": there is no diagram to draw");
        return false;
    }
    const views::TactileGraphic graphic(m_state, *diagram, options);
    if (messages)
        *messages = graphic.messages();
    return graphic.save(path, error);
}

} // namespace app
