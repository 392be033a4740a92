#pragma once

#include "app/standardfolders.h"
#include "documents/diagramdocument.h"
#include "documents/diagramopener.h"
#include "model/diagramstate.h"
#include "model/idsource.h"

#include <QString>

#include <vector>

namespace app {

/// The outcome of opening a file: the Bookmarks menu's entries, or why nothing was opened.
struct OpenedDiagram {
    documents::OpenStatus status = documents::OpenStatus::Ok;
    /// Empty when the file was opened.
    documents::FileError error;
    std::vector<documents::BookmarkEntry> bookmarkMenu;

    bool opened() const { return status == documents::OpenStatus::Ok; }
};

/// Opens a file the one way the window and the command line both do: read it, recognise its
/// kind, convert it with the stylesheets in folders.applicationFolder (temporary files in
/// folders.tempFolder) and read its nodes, then hand them to `state` and run the load passes. Everything
/// that can fail happens before `state` is touched, so a file that cannot be opened leaves the
/// open diagram as it was. On success the previous diagram is dropped, except the forward
/// history, which outlives an open.
/// `progress`, when given, is told how far the open has come and may cancel it until the new
/// diagram is complete (OpenStatus::Cancelled, the diagram untouched). The new diagram is built
/// beside the open one, which is dropped only once the new one takes its place.
OpenedDiagram OpenDiagramFile(const QString &path, const ProgramFolders &folders, bool relationshipsAsNodes,
                              model::DiagramState &state, model::IdSource &ids = model::IdSource::system(),
                              const documents::OpenProgress &progress = {});

} // namespace app
