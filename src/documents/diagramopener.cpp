#include "documents/diagramopener.h"

#include "documents/diagramreader.h"
#include "documents/diagramstreamreader.h"
#include "documents/distinctidsignoringcase.h"
#include "documents/unreadxmicontent.h"
#include "documents/xmiroute.h"
#include "documents/xmlfaultreason.h"
#include "documents/xmlsafety.h"
#include "documents/stylesheetcache.h"
#include "documents/xsltstylesheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace documents {

namespace {

const QByteArray kEdition1Line = QByteArrayLiteral("<!DOCTYPE diagram SYSTEM \"ostra.dtd\">");
const QByteArray kEdition2Line = QByteArrayLiteral("<!DOCTYPE diagram SYSTEM \"ostra2.dtd\">");

// The plain reasons of the open path; what went wrong in detail goes with them.
const QString kCannotConvert = QStringLiteral("The file could not be converted into a diagram");
const QString kCannotConvertPlantUml = QStringLiteral("The PlantUML text could not be converted into a diagram");

PreparedDiagram failure(OpenStatus status, FileError error)
{
    PreparedDiagram result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

// A temporary file that cannot be written is no reason to stop: the document is in memory.
// These are scratch copies made again by every open, so they replace the old copy in one step
// (a reader never sees half a file) but are not forced to the disk, which would cost more than
// reading a small model.
void writeTemporary(const QString &tempDir, const QString &name, const QByteArray &bytes)
{
    if (tempDir.isEmpty())
        return;
    const QString path = QDir(tempDir).filePath(name);
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return;
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) == 0)
        file.setAutoRemove(false);
}

void writeTemporary(const QString &tempDir, const QString &name, const XmlDocument &document)
{
    if (!tempDir.isEmpty())
        writeTemporary(tempDir, name, document.toByteArray());
}

using StylesheetParameters = std::vector<std::pair<QByteArray, QString>>;

// What the open path tells its progress before a stylesheet: one stage more, of an unknown number;
// while the stylesheet runs, kInStage - P says it is P percent through that stage.
constexpr int kNextStage = -1;
constexpr int kInStage = -2;

/// Applies one stylesheet of the chain to `input`, giving `output` (which may be `input`
/// itself); false with *error when it cannot.

bool applyStylesheet(const OpenOptions &options, const QString &name, const XmlDocument &input, XmlDocument &output,
                     QString *error, const StylesheetParameters &parameters = {})
{
    if (options.progress && !options.progress(kNextStage)) {
        *error = CancelledReason();
        return false;
    }
    QString reason;
    const std::shared_ptr<const XsltStylesheet> stylesheet = CompiledStylesheet(QDir(options.configDir).filePath(name), &reason);
    if (!stylesheet) {
        *error = QStringLiteral("The conversion stylesheet %1 cannot be loaded: %2").arg(name, reason);
        return false;
    }
    TransformProgress running;
    if (options.progress)
        running = [&options](int percent) { return options.progress(kInStage - percent); };
    XmlDocument converted = stylesheet->transformToDocument(input, parameters, &reason, running);
    if (converted.isNull()) {
        *error = QStringLiteral("The conversion with %1 failed: %2").arg(name, reason);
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

/// Places each layout file kept beside a UML 2 model under the model's root, where the conversion
/// finds its diagrams. A layout file that cannot be read leaves the model without those positions.
void attachLayoutCompanions(XmlDocument &document, const QString &modelPath)
{
    for (const QString &companion : LayoutCompanions(modelPath)) {
        QString ignored;
        const XmlDocument layout = XmlDocument::load(companion, &ignored);
        if (layout.isNull())
            continue;
        xmlNodePtr copy = xmlDocCopyNode(layout.documentElement().raw(), document.raw(), 1);
        if (copy && !xmlAddChild(document.documentElement().raw(), copy))
            xmlFreeNode(copy);
    }
}

// `path` names the file in errors; the layout files beside it are read when `layoutCompanions`.
PreparedDiagram prepareXmi(XmlDocument document, const QString &path, const OpenOptions &options,
                           bool layoutCompanions = true)
{
    const auto conversionFailed = [shown = QDir::toNativeSeparators(path)](const QString &reason) {
        return failure(OpenStatus::ConversionFailed, FileError{shown, kCannotConvert, 0, reason});
    };
    const XmiRoute route = ChooseXmiRoute(document.documentElement());
    if (route.stylesheets.isEmpty()) {
        return failure(OpenStatus::UnsupportedXmiVersion,
                       FileError{QDir::toNativeSeparators(path),
                                 QStringLiteral("Unsupported XMI version %1; only 1.0, 1.1, 1.2 and 2.x are supported")
                                     .arg(route.version)});
    }
    if (route.uml2 && layoutCompanions)
        attachLayoutCompanions(document, path);
    if (route.uml2)
        PrepareUml2Document(document);

    // A large file's memory goes back to the system once, when the final document is freed,
    // not after each stage.
    const bool large = document.isLarge();
    document = XmlDocument(document.release(), false);

    QString error;
    // In the default mode XMI2.xsl drops the relationship nodes: a first stage may leave out
    // what only they would show.
    const StylesheetParameters parameters{
        {QByteArrayLiteral("relationshipNodes"),
         options.representRelationshipsAsNodes ? QStringLiteral("yes") : QStringLiteral("no")}};
    // Every stylesheet but the last rewrites the file as XMI 1.2; the last makes the diagram.
    for (qsizetype i = 0; i + 1 < route.stylesheets.size(); ++i) {
        if (!applyStylesheet(options, route.stylesheets[i], document, document, &error, parameters))
            return conversionFailed(error);
    }
    const QString &stylesheet = route.stylesheets.last();
    XmlDocument converted;
    if (!applyStylesheet(options, stylesheet, document, converted, &error, parameters))
        return conversionFailed(error);
    // A model of packages alone is refused when the file defines elements: they were not understood.
    const bool hasRoot = hasDiagramWithRootNode(converted);
    if (!hasRoot || !HoldsModelElement(converted.documentElement().firstChildElement("node"))) {
        const QString unread = UnreadXmiContent(document.documentElement());
        if (!unread.isEmpty())
            return conversionFailed(unread);
        if (!hasRoot) {
            return conversionFailed(QStringLiteral("%1 found no UML model in this XMI file")
                                        .arg(route.stylesheets.join(QStringLiteral(" and "))));
        }
    }
    document = std::move(converted);
    // The last stage's text is also the final diagram's, written once more as current.xml.
    const auto text = [&options](const XmlDocument &stage) {
        return options.tempDir.isEmpty() ? QByteArray() : stage.toByteArray();
    };
    QByteArray finalText = text(document);
    writeTemporary(options.tempDir, QStringLiteral("withRelationshipNodes.xml"), finalText);
    if (!options.representRelationshipsAsNodes) {
        if (!applyStylesheet(options, QStringLiteral("XMI2.xsl"), document, document, &error))
            return conversionFailed(error);
        if (!hasDiagramWithRootNode(document))
            return conversionFailed(QStringLiteral("XMI2.xsl left no diagram with a root node"));
        finalText = text(document);
        writeTemporary(options.tempDir, QStringLiteral("withoutRelationshipNodes.xml"), finalText);
    }
    writeTemporary(options.tempDir, QStringLiteral("current.xml"), finalText);

    PreparedDiagram result;
    result.status = OpenStatus::Ok;
    result.document = XmlDocument(document.release(), large);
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

namespace {

// Of the 100 percent the open path tells while a file is parsed, reading its text is this much.
constexpr int kReadingShare = 10;

/// The whole file as it is now, read in steps that `progress` hears of; false when it cannot
/// be read or the progress cancels (`*cancelled`).
bool readWholeFile(QFile &file, QByteArray &text, const OpenProgress &progress, bool *cancelled)
{
    constexpr qint64 kStep = 256 * 1024;
    const qint64 size = file.size();
    text.reserve(qsizetype(qMax<qint64>(0, size) + kStep + 1)); // no copy when the last step finds the end
    for (;;) {
        const int percent = size > 0 ? int(qMin<qint64>(100, text.size() * 100 / size)) : 0;
        if (progress && !progress(percent * kReadingShare / 100)) {
            *cancelled = true;
            return false;
        }
        const qsizetype before = text.size();
        text.resize(before + kStep);
        const qint64 count = file.read(text.data() + before, kStep);
        text.resize(before + qMax<qint64>(0, count));
        if (count < 0)
            return false;
        if (count == 0)
            return file.error() == QFileDevice::NoError;
    }
}

// The stylesheets a diagram document goes through before it is read: none for the program's own
// documents. Edition 2 comes from its DOCTYPE line, an older language version from the root.
QStringList conversionChain(const XmlNode &root, int edition, int diagramKind)
{
    QStringList chain;
    if (edition == 2) {
        chain << QStringLiteral("RKV2.xsl");
    } else {
        bool present = false;
        const QString languageVersion = root.attribute("languageVersion", &present);
        if (present && languageVersion != u"1000")
            chain << QStringLiteral("RKV1.xsl");
    }
    if (!chain.isEmpty() && diagramKind != 0)
        chain << QStringLiteral("RKV3-Generic.xsl");
    return chain;
}

PreparedDiagram prepareFile(const QString &path, const OpenOptions &options)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    const QFileInfo info(path);
    if (!info.exists())
        return failure(OpenStatus::Unreadable, FileError{shown, QStringLiteral("The file does not exist")});
    if (info.isDir())
        return failure(OpenStatus::Unreadable, FileError{shown, QStringLiteral("This is a folder, not a file")});
    if (!file.open(QIODevice::ReadOnly))
        return failure(OpenStatus::Unreadable, FileError{shown, CannotReadReason(), 0, file.errorString()});
    QByteArray text;
    bool cancelled = false;
    if (!readWholeFile(file, text, options.progress, &cancelled)) {
        if (cancelled)
            return failure(OpenStatus::Cancelled, FileError{shown, CancelledReason()});
        return failure(OpenStatus::Unreadable, FileError{shown, CannotReadReason(), 0, file.errorString()});
    }
    file.close();

    if (IsPlantUmlText(path, text)) {
        const PlantUmlResult converted = ConvertPlantUml(text, options.plantUml);
        if (!converted.ok)
            return failure(OpenStatus::ConversionFailed, FileError{shown, kCannotConvertPlantUml, 0, converted.message});
        FileError unreadable;
        XmlDocument xmi = XmlDocument::loadXML(converted.xmi, &unreadable);
        if (xmi.isNull()) {
            return failure(OpenStatus::ConversionFailed,
                           FileError{shown, kCannotConvertPlantUml, 0,
                                     QStringLiteral("PlantUML wrote no readable XMI: ") + unreadable.text()});
        }
        // What PlantUML wrote has no layout files beside it.
        return prepareXmi(std::move(xmi), path, options, false);
    }

    // The edition line goes, the carriage return before it stays.
    const EditionLine edition = FindEditionLine(text);
    if (edition.index >= 0) {
        text.remove(edition.index + 1, 1 + edition.length);
        writeTemporary(options.tempDir, QStringLiteral("current.xml"), text);
    }
    // A diagram document that needs no conversion is read into nodes while it is parsed, so
    // that its tree is never held whole; any other file is parsed into a tree for the stylesheets.
    DiagramStreamReader streaming(
        [&edition](const XmlNode &root) {
            return root.hasName("diagram") && conversionChain(root, edition.edition, 0).isEmpty();
        },
        options.ids ? *options.ids : model::IdSource::system());
    OpenProgress parsing;
    if (options.progress) {
        parsing = [&options](int percent) {
            return options.progress(kReadingShare + percent * (100 - kReadingShare) / 100);
        };
    }
    FileError parseError;
    XmlDocument document = XmlDocument::loadFileText(text, path, &parseError, parsing, &streaming);
    if (document.isNull()) {
        if (parseError.reason.isEmpty())
            parseError.reason = QStringLiteral("The file is not well-formed XML");
        return failure(OpenStatus::NotWellFormed, std::move(parseError));
    }
    const XmlNode root = document.documentElement();
    const int diagramKind = DiagramKindOfDocument(root);
    if (streaming.reading()) {
        // The final diagram document is the file's own text.
        if (edition.index < 0)
            writeTemporary(options.tempDir, QStringLiteral("current.xml"), text);
        PreparedDiagram result;
        result.status = OpenStatus::Ok;
        result.read = streaming.take(document, diagramKind);
        result.document = std::move(document);
        result.diagramKind = diagramKind;
        return result;
    }
    text = QByteArray();

    if (!root.hasName("diagram"))
        return prepareXmi(std::move(document), path, options);

    QString error;
    for (const QString &stylesheet : conversionChain(root, edition.edition, diagramKind)) {
        if (!applyStylesheet(options, stylesheet, document, document, &error))
            return failure(OpenStatus::ConversionFailed, FileError{shown, kCannotConvert, 0, error});
    }
    writeTemporary(options.tempDir, QStringLiteral("current.xml"), document);

    PreparedDiagram result;
    result.status = OpenStatus::Ok;
    result.document = std::move(document);
    result.diagramKind = diagramKind;
    result.isXmi = false;
    return result;
}

// A converted document is read into nodes once the last stylesheet has made it.
void readConverted(PreparedDiagram &prepared, const OpenOptions &options)
{
    if (prepared.status != OpenStatus::Ok || prepared.read.document.root)
        return;
    // Only what the stylesheets made comes here: the program's own documents are read as
    // they are parsed, and keep the reader's rule for ids repeated regardless of case.
    DistinctIdsIgnoringCase(prepared.document.raw());
    prepared.read.document = ReadDiagramDocument(prepared.document, prepared.diagramKind, prepared.read.nodes,
                                                 options.ids ? *options.ids : model::IdSource::system());
}

} // namespace

PreparedDiagram PrepareDiagram(const QString &path, const OpenOptions &options)
{
    if (!options.progress) {
        PreparedDiagram result = prepareFile(path, options);
        readConverted(result, options);
        return result;
    }
    // Parsing is the first 60 percent; each stylesheet goes half the way left to 95.
    bool cancelled = false;
    int reached = 0;
    int stageFrom = 0;
    int stageTo = 60;
    OpenOptions watched = options;
    watched.progress = [&](int percent) {
        if (percent == kNextStage) {
            stageFrom = qMax(reached, stageTo);
            stageTo = stageFrom + (95 - stageFrom) / 2;
            reached = stageFrom;
        } else if (percent <= kInStage) {
            reached = qMax(reached, stageFrom + (stageTo - stageFrom) * (kInStage - percent) / 100);
        } else {
            reached = qMax(reached, percent * 60 / 100);
        }
        cancelled = cancelled || !options.progress(reached);
        return !cancelled;
    };
    PreparedDiagram result = prepareFile(path, watched);
    if (cancelled) {
        result = failure(OpenStatus::Cancelled, FileError{QDir::toNativeSeparators(path), CancelledReason()});
    }
    readConverted(result, options);
    return result;
}

} // namespace documents
