#pragma once

#include "documents/xmldocument.h"
#include "model/cnode.h"
#include "model/diagramstate.h"

#include <QString>

#include <utility>
#include <vector>

namespace documents {

/// The small diagram document the graphical view draws: under the root "diagram", one
/// "node" element with display names per exit of `currentNode`, in exit order (an exit to a
/// connection end gives the node holding the end; a node reached twice is written twice).
/// A node without exits (a diagram's own node usually has none) gives its children instead,
/// so that the view draws the diagram rather than an empty page. Each "connection" element
/// also carries its "type", which the drawing needs for arrowheads, and a node without a
/// location carries "cell", its place (from 1) among the unplaced nodes of the export.
XmlDocument BuildGraphicalViewDocument(const model::DiagramState &state, const model::CNode &currentNode);

/// Writes BuildGraphicalViewDocument to `path`. False with *error naming the file.
bool ExportForGraphicalView(const model::DiagramState &state, const model::CNode &currentNode, const QString &path,
                            QString *error);

/// How the picture is drawn; passed to the stylesheet as parameters.
struct GraphicalViewOptions {
    /// The stylesheet that turns the export into SVG ("Ostra-SVG.xsl" of the config folder).
    QString stylesheetPath;
    /// Where "toSVG.xml" and "temp.svg" are written.
    QString tempFolder;
    /// Light text on a dark ground instead of dark on light.
    bool darkScheme = false;
    /// Id of a node to draw highlighted; empty for none.
    QString highlightID;
};

/// The files of one use of the graphical view.
struct GraphicalViewFiles {
    QString exportPath;
    QString svgPath;
};

/// Exports, transforms and saves the picture. Each step may fail on its own and the next
/// still runs: without a working stylesheet the picture file holds the untransformed export,
/// and a result that is not well-formed XML gives an empty picture file. *error collects
/// what went wrong (for a log; the view itself shows what it can). False when the picture
/// file could not be written at all.
bool WriteGraphicalView(const model::DiagramState &state, const model::CNode &currentNode,
                        const GraphicalViewOptions &options, GraphicalViewFiles *files, QString *error);

/// The stylesheet's parameters for `options`.
std::vector<std::pair<QByteArray, QString>> GraphicalViewParameters(const GraphicalViewOptions &options);

} // namespace documents
