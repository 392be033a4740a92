#include "documents/diagramopener.h"

#include "documents/diagramreader.h"
#include "documents/unreadxmicontent.h"
#include "documents/xsltstylesheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace documents {

namespace {

const QByteArray kEdition1Line = QByteArrayLiteral("<!DOCTYPE diagram SYSTEM \"ostra.dtd\">");
const QByteArray kEdition2Line = QByteArrayLiteral("<!DOCTYPE diagram SYSTEM \"ostra2.dtd\">");

PreparedDiagram failure(OpenStatus status, const QString &message)
{
    PreparedDiagram result;
    result.status = status;
    result.message = message;
    return result;
}

// A temporary file that cannot be written is no reason to stop: the document is in memory.
void writeTemporary(const QString &tempDir, const QString &name, const QByteArray &bytes)
{
    if (tempDir.isEmpty())
        return;
    QSaveFile file(QDir(tempDir).filePath(name));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

void writeTemporary(const QString &tempDir, const QString &name, const XmlDocument &document)
{
    if (!tempDir.isEmpty())
        writeTemporary(tempDir, name, document.toByteArray());
}

/// Applies one stylesheet of the chain to `input`, giving `output` (which may be `input`
/// itself); false with *error when it cannot.
bool applyStylesheet(const OpenOptions &options, const QString &name, const XmlDocument &input, XmlDocument &output,
                     QString *error)
{
    QString reason;
    const XsltStylesheet stylesheet = XsltStylesheet::load(QDir(options.configDir).filePath(name), &reason);
    if (stylesheet.isNull()) {
        *error = QStringLiteral("The conversion stylesheet %1 cannot be loaded: %2").arg(name, reason);
        return false;
    }
    const QByteArray text = stylesheet.transform(input, &reason);
    if (text.isEmpty()) {
        *error = QStringLiteral("The conversion with %1 failed: %2").arg(name, reason);
        return false;
    }
    XmlDocument converted = XmlDocument::loadXML(text, &reason);
    if (converted.isNull()) {
        *error = QStringLiteral("The conversion with %1 produced no readable document: %2").arg(name, reason);
        return false;
    }
    output = std::move(converted);
    return true;
}

bool hasDiagramWithRootNode(const XmlDocument &document)
{
    const XmlNode root = document.documentElement();
    return root.hasName("diagram") && !root.firstChildElement("node").isNull();
}

/// XMI 2 announces itself by a namespaced version attribute or by the XMI 2 namespace on the
/// root, never by "xmi.version"; such files must not be taken for XMI 1.2.
bool isXmi2(const XmlNode &root, QString *version)
{
    bool present = false;
    const QString namespacedVersion = root.attribute("xmi:version", &present);
    if (present) {
        *version = namespacedVersion;
        return !namespacedVersion.startsWith(QStringLiteral("1."));
    }
    const xmlNs *ns = root.raw()->ns;
    if (ns && ns->href) {
        const QString uri = QString::fromUtf8(reinterpret_cast<const char *>(ns->href));
        if (uri.contains(QStringLiteral("omg.org/spec/XMI/2"))) {
            *version = QStringLiteral("2");
            return true;
        }
    }
    return false;
}

PreparedDiagram prepareXmi(XmlDocument document, const OpenOptions &options)
{
    const XmlNode root = document.documentElement();
    bool present = false;
    QString version = root.attribute("xmi.version", &present);
    QString stylesheet;
    if (!present && isXmi2(root, &version))
        stylesheet.clear();
    else if (!present || version == u"1.2")
        stylesheet = QStringLiteral("XMI-1.2.xsl");
    else if (version == u"1.1")
        stylesheet = QStringLiteral("XMI-1.1.xsl");
    if (stylesheet.isEmpty()) {
        return failure(OpenStatus::UnsupportedXmiVersion,
                       QStringLiteral("XMI version %1 is not supported; only 1.1 and 1.2 are").arg(version));
    }

    QString error;
    XmlDocument converted;
    if (!applyStylesheet(options, stylesheet, document, converted, &error))
        return failure(OpenStatus::ConversionFailed, error);
    // A model of packages alone is refused when the file defines elements: they were not understood.
    const bool hasRoot = hasDiagramWithRootNode(converted);
    if (!hasRoot || !HoldsModelElement(converted.documentElement().firstChildElement("node"))) {
        const QString unread = UnreadXmiContent(document.documentElement());
        if (!unread.isEmpty())
            return failure(OpenStatus::ConversionFailed, unread);
        if (!hasRoot)
            return failure(OpenStatus::ConversionFailed, QStringLiteral("%1 found no UML model in this XMI file").arg(stylesheet));
    }
    document = std::move(converted);
    writeTemporary(options.tempDir, QStringLiteral("withRelationshipNodes.xml"), document);
    if (!options.representRelationshipsAsNodes) {
        if (!applyStylesheet(options, QStringLiteral("XMI2.xsl"), document, document, &error))
            return failure(OpenStatus::ConversionFailed, error);
        if (!hasDiagramWithRootNode(document))
            return failure(OpenStatus::ConversionFailed, QStringLiteral("XMI2.xsl left no diagram with a root node"));
        writeTemporary(options.tempDir, QStringLiteral("withoutRelationshipNodes.xml"), document);
    }

    PreparedDiagram result;
    result.status = OpenStatus::Ok;
    result.document = std::move(document);
    result.diagramKind = 0;
    result.isXmi = true;
    return result;
}

} // namespace

EditionLine FindEditionLine(const QByteArray &text)
{
    for (const auto &[edition, line] : {std::pair{1, kEdition1Line}, std::pair{2, kEdition2Line}}) {
        const qsizetype index = text.indexOf(QByteArrayLiteral("\r\n") + line);
        if (index >= 0)
            return EditionLine{edition, index, line.size()};
    }
    return EditionLine{};
}

PreparedDiagram PrepareDiagram(const QString &path, const OpenOptions &options)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return failure(OpenStatus::Unreadable,
                       shown + QStringLiteral(": ")
                           + (QFileInfo::exists(path) ? file.errorString() : QStringLiteral("no such file")));
    }
    QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failure(OpenStatus::Unreadable, shown + QStringLiteral(": ") + file.errorString());
    file.close();

    // The edition line goes, the carriage return before it stays.
    const EditionLine edition = FindEditionLine(text);
    QString error;
    XmlDocument document;
    if (edition.index >= 0) {
        text.remove(edition.index + 1, 1 + edition.length);
        writeTemporary(options.tempDir, QStringLiteral("current.xml"), text);
        document = XmlDocument::loadXML(text, &error);
        if (document.isNull() && error.startsWith(QStringLiteral("XML text")))
            error.replace(0, 8, shown);
    } else {
        document = XmlDocument::load(path, &error);
    }
    if (document.isNull())
        return failure(OpenStatus::NotWellFormed, error.isEmpty() ? shown + QStringLiteral(": not well-formed XML") : error);

    const XmlNode root = document.documentElement();
    if (!root.hasName("diagram")) {
        PreparedDiagram result = prepareXmi(std::move(document), options);
        if (result.status == OpenStatus::Ok)
            writeTemporary(options.tempDir, QStringLiteral("current.xml"), result.document);
        return result;
    }

    const int diagramKind = DiagramKindOfDocument(root);
    QStringList chain;
    if (edition.edition == 2) {
        chain << QStringLiteral("RKV2.xsl");
    } else {
        bool present = false;
        const QString languageVersion = root.attribute("languageVersion", &present);
        if (present && languageVersion != u"1000")
            chain << QStringLiteral("RKV1.xsl");
    }
    if (!chain.isEmpty() && diagramKind != 0)
        chain << QStringLiteral("RKV3-Generic.xsl");
    for (const QString &stylesheet : chain) {
        if (!applyStylesheet(options, stylesheet, document, document, &error))
            return failure(OpenStatus::ConversionFailed, error);
    }
    writeTemporary(options.tempDir, QStringLiteral("current.xml"), document);

    PreparedDiagram result;
    result.status = OpenStatus::Ok;
    result.document = std::move(document);
    result.diagramKind = diagramKind;
    result.isXmi = false;
    return result;
}

} // namespace documents
