#include "app/opendiagramfile.h"

#include "analysis/loaddiagram.h"
#include "documents/xmlsafety.h"

#include <QDir>

namespace app {

OpenedDiagram OpenDiagramFile(const QString &path, const ProgramFolders &folders, bool relationshipsAsNodes,
                              model::DiagramState &state, model::IdSource &ids, const documents::OpenProgress &progress)
{
    // Preparing the file and reading it into nodes is the first 85 percent, the load passes the
    // rest.
    const auto tell = [&progress](int percent) { return !progress || progress(percent); };
    documents::OpenOptions options;
    options.configDir = folders.applicationFolder + QStringLiteral("/config");
    options.tempDir = folders.tempFolder;
    options.representRelationshipsAsNodes = relationshipsAsNodes;
    options.ids = &ids;
    if (progress)
        options.progress = [&progress](int percent) { return progress(percent * 85 / 95); };
    documents::PreparedDiagram prepared = documents::PrepareDiagram(path, options);
    OpenedDiagram result;
    result.status = prepared.status;
    if (prepared.status != documents::OpenStatus::Ok) {
        result.error = std::move(prepared.error);
        return result;
    }
    const auto cancelled = [&] {
        result.status = documents::OpenStatus::Cancelled;
        result.error = documents::FileError{QDir::toNativeSeparators(path), documents::CancelledReason()};
        return result;
    };
    if (!tell(85))
        return cancelled();

    // The new diagram is made beside the open one, which stays as it is until the new one is
    // complete: a cancelled open drops what it made and leaves the old diagram in place.
    model::DiagramState next;
    next.forwardStack = state.forwardStack;
    next.takeNodesOf(prepared.read.nodes);
    // The nodes hold everything the passes need; the XML tree can go before they run.
    prepared.document = documents::XmlDocument();
    std::optional<std::vector<documents::BookmarkEntry>> bookmarks = analysis::LoadDiagram(
        prepared.read.document, next, ids,
        progress ? analysis::PassProgress([&](int percent) { return progress(85 + percent * 14 / 100); })
                 : analysis::PassProgress());
    // The last moment to cancel: from here on the open diagram is replaced.
    if (!bookmarks || !tell(100))
        return cancelled();
    state.replaceWith(std::move(next));
    result.bookmarkMenu = std::move(*bookmarks);
    return result;
}

} // namespace app
