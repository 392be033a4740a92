#pragma once

#include "model/cnode.h"

#include <QHash>
#include <QString>

namespace analysis {

/// The text view's contents: the whole diagram as a table of contents, one block per node
/// (heading, parent line, attributes, connections, then the children's blocks), every line
/// ending in CR LF, with the line maps the view follows.
struct Outline {
    QString text;
    /// Heading line of each node written, by id (the first heading of an id wins).
    QHash<QString, int> nodeLines;
    /// Node id of each heading line.
    QHash<int, QString> lineNodes;
    /// For each "Parent" line the parent's id, for each connection line its target id.
    QHash<int, QString> linkLines;
    /// Number of the last line written; −1 when nothing was written.
    int contentsLineCount = -1;
};

/// Builds the contents of `root`'s subtree. `parentLabel` is the translated word for
/// "Parent"; `nodeIndex` resolves connection targets. The text has leading and trailing
/// spaces removed, as the view shows it.
Outline BuildContents(const model::CNode &root, const model::ItemIndex &nodeIndex,
                      const QString &parentLabel = QStringLiteral("Parent"));

} // namespace analysis
