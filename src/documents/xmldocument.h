#pragma once

#include "documents/fileerror.h"
#include "documents/xmlnode.h"

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <functional>
#include <vector>

namespace documents {

class XmlElementListener;

/// Owns one parsed or built XML document. Parsing never loads a DTD or an external entity,
/// never uses the network, refuses entity declarations and drops whitespace-only text nodes.
class XmlDocument
{
public:
    XmlDocument() = default;
    explicit XmlDocument(xmlDocPtr document) : m_document(document) {}
    /// Takes over `document`; a `large` one hands its memory back to the system when freed.
    XmlDocument(xmlDocPtr document, bool large) : m_document(document), m_large(large) {}
    ~XmlDocument();
    XmlDocument(XmlDocument &&other) noexcept;
    XmlDocument &operator=(XmlDocument &&other) noexcept;
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    /// Parses a file; a null document with *error (the file's native path, the reason and
    /// its line) on failure.
    static XmlDocument load(const QString &path, FileError *error);
    /// Parses text, for example "<diagram></diagram>" or a transformation result; an error
    /// names "XML text" as its path.
    static XmlDocument loadXML(const QByteArray &text, FileError *error);
    /// Parses the text of the file at `path`, read already: errors name the file, and
    /// `progress` (when given) hears the part of the text parsed, in percent; when it answers
    /// false the parse stops and fails with CancelledReason(). A `listener`
    /// (when given) is told of every element and may have the parse free what it is done with.
    static XmlDocument loadFileText(const QByteArray &text, const QString &path, FileError *error,
                                    const std::function<bool(int percent)> &progress,
                                    XmlElementListener *listener = nullptr);
    /// The same, with the error as one line of text ("path: reason (line n)").
    static XmlDocument load(const QString &path, QString *error);
    static XmlDocument loadXML(const QByteArray &text, QString *error);

    bool isNull() const { return m_document == nullptr; }
    /// Parsed from a large text (or made from such a document): freed as a large document.
    bool isLarge() const { return m_large; }
    XmlNode documentElement() const;

    /// A new element or text node of this document, not yet attached anywhere.
    /// Nodes left unattached are freed with the document.
    XmlNode createElement(const char *name);
    XmlNode createElement(const QString &name);
    XmlNode createTextNode(const QString &text);

    /// UTF-8, no XML declaration, no indentation.
    QByteArray toByteArray() const;
    /// Writes through QSaveFile: the old file stays untouched unless the whole document
    /// was written. False with *error naming the file and the reason.
    bool save(const QString &path, QString *error) const;

    xmlDocPtr raw() const { return m_document; }
    /// Gives up ownership (libxslt takes over a stylesheet's document).
    xmlDocPtr release();

private:
    void freeUnattachedNodes();

    xmlDocPtr m_document = nullptr;
    std::vector<xmlNodePtr> m_created;
    bool m_large = false; // parsed from a large text: freed as a large document
};

} // namespace documents
