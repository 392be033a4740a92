#pragma once

#include "documents/fileerror.h"

#include <QByteArray>
#include <QString>

#include <functional>

#include <libxml/parser.h>
#include <libxslt/security.h>

class QIODevice;

namespace documents {

/// Parse options for every document and stylesheet: no network, no DTD loading, no entity
/// substitution, and no messages on the console (errors are returned to the caller).
/// XML_PARSE_HUGE lifts libxml2's fixed depth of 256; kMaxElementDepth is checked instead.
/// Short texts are kept inside their nodes, which spares a large document a few million blocks.
constexpr int kSafeParseOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE | XML_PARSE_COMPACT;

/// How deeply elements may nest in any document read. The diagram writer keeps every file it
/// saves within this, so whatever is saved opens again.
constexpr int kMaxElementDepth = 1024;

/// Installs, once per process, an external entity loader that refuses everything and a
/// stylesheet/document() loader that reads local files only, with the safe options.
void InstallXmlSafeguards();

/// New XSLT security preferences that forbid writing files, creating folders and any network access.
xsltSecurityPrefsPtr NewForbiddingSecurityPrefs();

/// Told of every element while a document is parsed, for a reader that takes what it needs as
/// the text goes by instead of reading a finished tree. elementStarted() comes once the element
/// and its attributes are in the tree, elementEnded() once its content is complete. When
/// elementEnded() answers true the element is of no further use: the parse frees its content at
/// once and the element itself soon after, so the tree holds only the open elements and what the
/// listener keeps. Blank text is dropped before elementEnded() sees the element's content.
/// When elementStarted() answers false the listener hears no more, and the parse builds the
/// whole tree as it does without one.
class XmlElementListener
{
public:
    virtual ~XmlElementListener() = default;
    virtual bool elementStarted(xmlNodePtr element) = 0;
    virtual bool elementEnded(xmlNodePtr element) = 0;
};

struct SafeParseRequest {
    QIODevice *input = nullptr;
    /// Base URI of the document (used to resolve relative references in stylesheets).
    QByteArray url;
    /// Shown in error messages: the file's native path, or a description of the text.
    QString displayName;
    /// Drop whitespace-only text nodes (the program's documents); stylesheets keep them.
    bool dropWhitespace = true;
    /// Dictionary to share with libxslt when it asks for a stylesheet or document.
    xmlDictPtr dictionary = nullptr;
    /// Told how many bytes of the input have been read, before each read; false stops the
    /// parse, which then fails with CancelledReason().
    std::function<bool(qint64 bytesRead)> readProgress;
    /// Told of the elements as they are parsed; null to build the whole tree.
    XmlElementListener *listener = nullptr;
};

/// The reason of a parse or an open stopped by its progress callback.
QString CancelledReason();

/// Parses safely: documents whose DTD declares entities are refused before any expansion.
/// Returns null with *error set (the display name, the reason and its line) on failure.
xmlDocPtr ParseXmlSafely(const SafeParseRequest &request, FileError *error);

} // namespace documents
