#pragma once

#include "documents/xmldocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libxslt/xsltInternals.h>

#include <functional>
#include <utility>
#include <vector>

namespace documents {

/// Told now and then while a stylesheet runs how far it has come through its input, in percent
/// (an estimate: where in the input the node being worked on stands); answering false stops the
/// transformation before its next instruction.
using TransformProgress = std::function<bool(int percent)>;

/// A compiled XSLT 1.0 stylesheet. It is parsed with the same safe options as every
/// document and runs with writing files, creating folders and network access forbidden;
/// document() and xsl:import read local files only, through the same safe parser.
class XsltStylesheet
{
public:
    XsltStylesheet() = default;
    ~XsltStylesheet();
    XsltStylesheet(XsltStylesheet &&other) noexcept;
    XsltStylesheet &operator=(XsltStylesheet &&other) noexcept;
    XsltStylesheet(const XsltStylesheet &) = delete;
    XsltStylesheet &operator=(const XsltStylesheet &) = delete;

    /// A null stylesheet with *error ("path: reason") on failure.
    static XsltStylesheet load(const QString &path, QString *error);

    bool isNull() const { return m_stylesheet == nullptr; }

    /// Applies the stylesheet and returns the result as text, serialised as its xsl:output
    /// says. An empty array with *error set when the transformation fails.
    QByteArray transform(const XmlDocument &input, QString *error) const;
    /// The same with top-level xsl:param values given as plain strings: a value is never
    /// evaluated as an XPath expression, whatever it holds.
    /// `progress`, when given, may stop it half-way (an empty result, *error set).
    QByteArray transform(const XmlDocument &input, const std::vector<std::pair<QByteArray, QString>> &parameters,
                         QString *error, const TransformProgress &progress = {}) const;
    /// The result tree itself, for a further stylesheet or the reader: it is not written out
    /// as text and parsed again. A null document with *error when the transformation fails.
    XmlDocument transformToDocument(const XmlDocument &input,
                                    const std::vector<std::pair<QByteArray, QString>> &parameters,
                                    QString *error, const TransformProgress &progress = {}) const;

    xsltStylesheetPtr raw() const { return m_stylesheet; }
    /// The local files it was compiled from: its own, then those it includes or imports.
    QStringList sourceFiles() const;
    /// Whether key() is answered from an index filed in C++ (XmiKeyIndex) instead of libxslt's
    /// own key tables; the result is the same.
    bool hasNativeKeys() const { return m_nativeKeys; }

private:
    /// The result tree, or nullptr with *error.
    xmlDocPtr apply(const XmlDocument &input, const std::vector<std::pair<QByteArray, QString>> &parameters,
                    QString *error, const TransformProgress &progress) const;

    xsltStylesheetPtr m_stylesheet = nullptr;
    QString m_path;
    bool m_nativeKeys = false;
};

} // namespace documents
