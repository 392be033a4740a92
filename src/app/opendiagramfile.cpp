#include "app/opendiagramfile.h"

#include "analysis/loaddiagram.h"
#include "documents/xmlsafety.h"

#include <QDir>

namespace app {

OpenedDiagram OpenDiagramFile(const QString &path, const ProgramFolders &folders, bool relationshipsAsNodes,
                              model::DiagramState &state, model::IdSource &ids, const documents::OpenProgress &progress)
{
    documents::OpenOptions options;
    options.configDir = folders.applicationFolder + QStringLiteral("/config");
    options.tempDir = folders.tempFolder;
    options.representRelationshipsAsNodes = relationshipsAsNodes;
    options.progress = progress;
    options.ids = &ids;
    documents::PreparedDiagram prepared = documents::PrepareDiagram(path, options);
    OpenedDiagram result;
    result.status = prepared.status;
    if (prepared.status != documents::OpenStatus::Ok) {
        result.error = std::move(prepared.error);
        return result;
    }
    // The last moment to cancel: from here on the open diagram is replaced.
    if (progress && !progress(95)) {
        result.status = documents::OpenStatus::Cancelled;
        result.error = documents::FileError{QDir::toNativeSeparators(path), documents::CancelledReason()};
        return result;
    }

    const QStringList forwardStack = state.forwardStack;
    state.reset();
    state.forwardStack = forwardStack;
    state.takeNodesOf(prepared.read.nodes);
    // The nodes hold everything the passes need; the XML tree can go before they run.
    prepared.document = documents::XmlDocument();
    result.bookmarkMenu = analysis::LoadDiagram(prepared.read.document, state, ids);
    return result;
}

} // namespace app
