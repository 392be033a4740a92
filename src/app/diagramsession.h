#pragma once

#include "analysis/ibookmarkcaptions.h"
#include "model/diagramstate.h"
#include "views/tactilegraphic.h"

#include <QString>
#include <QStringList>

namespace app {

/// One diagram opened without the window: the command-line modes open a file, read its
/// outline or save it again.
class DiagramSession : public analysis::IBookmarkCaptions
{
public:
    struct Options {
        /// XMI keeps its relationships as nodes (the second conversion stage is skipped).
        bool representRelationshipsAsNodes = false;
    };

    /// Opens the file as the window would: recognise, convert where needed, load.
    /// False with *error (naming the file) when it cannot be opened.
    bool open(const QString &path, const Options &options, QString *error);

    /// The text view's contents, with the root as the current node.
    QString outline() const;

    /// Saves the diagram as a diagram document. False with *error.
    bool save(const QString &path, QString *error) const;

    /// The node a picture of the file shows: the first diagram in reading order with something
    /// to draw, else the first diagram, else the root.
    const model::CNode *firstDiagram() const;

    /// Writes the graphical view's picture of firstDiagram() to `path`, made with the
    /// program's stylesheet in a temporary folder of its own. False with *error.
    bool writeGraphicalView(const QString &path, QString *error) const;

    /// Writes a tactile graphic of firstDiagram() (SVG, or PDF for ".pdf"). `messages` gets
    /// what the user should know even when it succeeds. False with *error.
    bool writeTactileGraphic(const QString &path, const views::TactileOptions &options, QStringList *messages,
                             QString *error) const;

    const model::DiagramState &state() const { return m_state; }
    /// Captions of the bookmark menu entries the document filled, by position.
    const QStringList &bookmarkCaptions() const { return m_bookmarkCaptions; }

    void showEntry(int index, const QString &caption) override;

private:
    model::DiagramState m_state;
    QStringList m_bookmarkCaptions;
};

} // namespace app
