#pragma once

#include "documents/diagramdocument.h"
#include "documents/fileerror.h"
#include "documents/plantumlconverter.h"
#include "documents/xmldocument.h"

#include <QString>

#include <functional>

namespace documents {

/// Told how far an open has come, in percent; answering false cancels the open.
using OpenProgress = std::function<bool(int percent)>;

/// Where the stylesheets are and where the temporary files go, and how XMI is converted.
struct OpenOptions {
    /// The folder holding XMI-1.2.xsl, XMI-1.1.xsl, XMI2.xsl and the RKV stylesheets.
    QString configDir;
    /// Receives current.xml, withRelationshipNodes.xml and withoutRelationshipNodes.xml;
    /// empty to write none of them.
    QString tempDir;
    /// Keeps the first stage's relationship nodes (XMI2.xsl is not applied).
    bool representRelationshipsAsNodes = false;
    /// How PlantUML text is turned into XMI.
    PlantUmlOptions plantUml;
    /// Asked while the file is parsed, before each conversion stylesheet and while one runs; when
    /// it answers false the open stops with OpenStatus::Cancelled.
    OpenProgress progress;
    /// Draws the connection ids of the nodes read; the running program's when null.
    model::IdSource *ids = nullptr;
};

enum class OpenStatus { Ok, Unreadable, NotWellFormed, UnsupportedXmiVersion, ConversionFailed, Cancelled };

/// A file recognised, converted into a diagram document and read into nodes.
struct PreparedDiagram {
    OpenStatus status = OpenStatus::Unreadable;
    /// What went wrong, naming the file; empty on success.
    FileError error;
    /// The diagram document the stylesheets made. A diagram document that needs no conversion
    /// is read into nodes while it is parsed, and only its root element with the first "type"
    /// and "bookmarks" children is kept here.
    XmlDocument document;
    /// The diagram's nodes, with the state that owns them, on success.
    ReadDiagram read;
    /// 0 UML, 1 box-and-pointer, 2 other; XMI is always 0.
    int diagramKind = 0;
    bool isXmi = false;
};

/// Reads the file, recognises a recognition tool's edition by its DOCTYPE line (removed before
/// parsing), tells diagram documents from XMI by the root element, runs the stylesheet chain
/// for its kind and reads the result into nodes. The file is read once, whole, and parsed from
/// that text. Nothing is changed but the temporary files; a failure leaves the caller's open
/// diagram alone. A stylesheet that is missing or fails, or an XMI file from which no diagram
/// with a root node comes out, is ConversionFailed rather than an empty diagram.
PreparedDiagram PrepareDiagram(const QString &path, const OpenOptions &options);

/// Where a recognition tool's edition line sits in the file's text: the index of the carriage
/// return before it and the line's length; index -1 when the text has neither edition line.
struct EditionLine {
    int edition = 0;
    qsizetype index = -1;
    qsizetype length = 0;
};
EditionLine FindEditionLine(const QByteArray &text);

} // namespace documents
