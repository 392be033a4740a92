#pragma once

#include "documents/diagramdocument.h"
#include "documents/fileerror.h"
#include "model/diagramstate.h"

#include <QString>

#include <vector>

namespace app {

/// One diagram opened without the window: the command-line modes open a file, read its
/// outline or save it again.
class DiagramSession
{
public:
    /// Opens the file as the window would, in the program's own folders; with
    /// relationshipsAsNodes an XMI file keeps its relationships as nodes. False with *error.
    bool open(const QString &path, bool relationshipsAsNodes, documents::FileError *error);

    /// The text view's contents, with the root as the current node.
    QString outline() const;

    /// Saves the diagram as a diagram document. False with *error naming the file.
    bool save(const QString &path, QString *error) const;

    /// The node a picture of the file shows: the first diagram in reading order with something
    /// to draw, else the first diagram, else the root.
    const model::CNode *firstDiagram() const;

    /// Writes the graphical view's picture of firstDiagram() to `path`, made with the
    /// program's stylesheet in a temporary folder of its own. False with *error.
    bool writeGraphicalView(const QString &path, QString *error) const;

    const model::DiagramState &state() const { return m_state; }

private:
    model::DiagramState m_state;
    std::vector<documents::BookmarkEntry> m_bookmarkMenu;
};

} // namespace app
