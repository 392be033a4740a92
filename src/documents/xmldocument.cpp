/*
 * Owns a libxml2 document together with the nodes created for it, and handles its loading,
 * building and saving. The loaders wrap their input in a QIODevice, pass it to ParseXmlSafely and
 * note whether the source was large, which decides if memory is handed back to the system on
 * freeing. New nodes are remembered in m_created, because freeing the document does not reach a
 * node that was never attached. Both ways of writing go through serialize, which feeds libxml2's
 * output to a QIODevice.
 */
#include "xmldocument.h"

#include "savefile.h"
#include "xmlfaultreason.h"
#include "xmlsafety.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <libxml/xmlsave.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace documents {

namespace {

// A short write counts as a failure, so that a full disk shows up in the result of the save
// instead of as truncated output.
int writeDevice(void *context, const char *buffer, int length)
{
    auto *device = static_cast<QIODevice *>(context);
    return device->write(buffer, length) == length ? length : -1;
}

// The device belongs to the caller of serialize, so libxml2 must not close it.
int closeNothing(void *)
{
    return 0;
}

// Serialises without XML declaration or indentation, in UTF-8.
bool serialize(xmlDocPtr document, QIODevice &device)
{
    xmlSaveCtxtPtr saver = xmlSaveToIO(writeDevice, closeNothing, &device, "UTF-8", XML_SAVE_NO_DECL);
    if (!saver)
        return false;
    // Output is buffered, so a write may first fail when the closing call flushes it: both results
    // count. The saver is closed even after a failed save, since closing also frees it.
    const long written = xmlSaveDoc(saver, document);
    const int closed = xmlSaveClose(saver);
    return written >= 0 && closed >= 0;
}

// Documents parsed from this much text or more are freed as large ones.
constexpr qint64 kLargeSource = 1024 * 1024;

// A large document is millions of small blocks, freed once the diagram is read from it.
// The C library keeps freed memory for later use rather than handing it back, so after
// a large file was opened the whole document's memory would stay with the program: it is
// handed back here, once per large document.
void freeDocument(xmlDocPtr document, bool large)
{
    if (!document)
        return;
    xmlFreeDoc(document);
#ifdef __GLIBC__
    if (large)
        malloc_trim(0);
#endif
}

} // namespace

XmlDocument::~XmlDocument()
{
    // Detached nodes go first, because xmlFreeNode looks up the string dictionary of the document
    // they belong to.
    freeUnattachedNodes();
    freeDocument(m_document, m_large);
}

XmlDocument::XmlDocument(XmlDocument &&other) noexcept
    : m_document(std::exchange(other.m_document, nullptr)), m_created(std::move(other.m_created)),
      m_large(std::exchange(other.m_large, false))
{
}

XmlDocument &XmlDocument::operator=(XmlDocument &&other) noexcept
{
    // Without this check, assigning an object to itself would free the document it is about to
    // keep.
    if (this != &other) {
        freeUnattachedNodes();
        freeDocument(m_document, m_large);
        m_document = std::exchange(other.m_document, nullptr);
        m_created = std::move(other.m_created);
        // A moved-from container may still hold elements; node pointers left in `other` would be
        // freed a second time by its destructor.
        other.m_created.clear();
        m_large = std::exchange(other.m_large, false);
    }
    return *this;
}

void XmlDocument::freeUnattachedNodes()
{
    for (xmlNodePtr node : m_created) {
        if (!node->parent)
            xmlFreeNode(node);
    }
    m_created.clear();
}

namespace {

// Tells `progress` the part of `size` bytes the parser has read, when the percentage changes.
std::function<bool(qint64)> watchedRead(qint64 size, const std::function<bool(int percent)> &progress)
{
    if (!progress)
        return {};
    // Starting at -1 makes the first call report even 0 percent. With 300 bytes, reads up to 2
    // give 0 and a read up to 3 gives 1; calls that leave the percentage unchanged return true
    // without asking `progress`, whose answer is otherwise passed on.
    return [size, progress, lastPercent = -1](qint64 read) mutable {
        const int percent = size > 0 ? int(qMin<qint64>(100, read * 100 / size)) : 0;
        if (percent == lastPercent)
            return true;
        lastPercent = percent;
        return progress(percent);
    };
}

QByteArray fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
}

} // namespace

XmlDocument XmlDocument::load(const QString &path, FileError *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = FileError{shown, CannotReadReason(), 0, file.errorString()};
        return XmlDocument();
    }
    SafeParseRequest request;
    request.input = &file;
    request.url = fileUrl(path);
    request.displayName = shown;
    const qint64 size = file.size();
    XmlDocument document(ParseXmlSafely(request, error));
    // This is set after a failed parse too, which has no effect because freeDocument returns early
    // on a null document.
    document.m_large = size >= kLargeSource;
    return document;
}

// The content comes from `text` alone; `path` is not opened and only supplies the URL and the name
// shown in messages.
XmlDocument XmlDocument::loadFileText(const QByteArray &text, const QString &path, FileError *error,
                                      const std::function<bool(int percent)> &progress, XmlElementListener *listener)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    SafeParseRequest request;
    request.input = &buffer;
    request.url = fileUrl(path);
    request.displayName = QDir::toNativeSeparators(path);
    request.readProgress = watchedRead(text.size(), progress);
    request.listener = listener;
    XmlDocument document(ParseXmlSafely(request, error));
    document.m_large = text.size() >= kLargeSource;
    return document;
}

XmlDocument XmlDocument::loadXML(const QByteArray &text, FileError *error)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    SafeParseRequest request;
    request.input = &buffer;
    request.displayName = QStringLiteral("XML text");
    XmlDocument document(ParseXmlSafely(request, error));
    document.m_large = text.size() >= kLargeSource;
    return document;
}

XmlDocument XmlDocument::load(const QString &path, QString *error)
{
    FileError failure;
    XmlDocument document = load(path, &failure);
    // `error` is written only when no document came back, so after a success it keeps its earlier
    // content.
    if (document.isNull() && error)
        *error = failure.text();
    return document;
}

XmlDocument XmlDocument::loadXML(const QByteArray &text, QString *error)
{
    FileError failure;
    XmlDocument document = loadXML(text, &failure);
    if (document.isNull() && error)
        *error = failure.text();
    return document;
}

XmlNode XmlDocument::documentElement() const
{
    return XmlNode(m_document ? xmlDocGetRootElement(m_document) : nullptr);
}

XmlNode XmlDocument::createElement(const char *name)
{
    if (!m_document || !name || !*name)
        return XmlNode();
    xmlNodePtr node = xmlNewDocNode(m_document, nullptr, reinterpret_cast<const xmlChar *>(name), nullptr);
    // The new node has no parent yet, so it is recorded here to be freed if the caller never
    // attaches it.
    if (node)
        m_created.push_back(node);
    return XmlNode(node);
}

XmlNode XmlDocument::createElement(const QString &name)
{
    return createElement(name.toUtf8().constData());
}

XmlNode XmlDocument::createTextNode(const QString &text)
{
    if (!m_document)
        return XmlNode();
    const QByteArray utf8 = xmlSafeText(text).toUtf8();
    // The length is in UTF-8 bytes, not QString characters: "é" is one character but two bytes.
    xmlNodePtr node = xmlNewDocTextLen(m_document, reinterpret_cast<const xmlChar *>(utf8.constData()), int(utf8.size()));
    if (node)
        m_created.push_back(node);
    return XmlNode(node);
}

QByteArray XmlDocument::toByteArray() const
{
    QByteArray out;
    if (!m_document)
        return out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // A failed save gives an empty array rather than the part written so far, the same result as
    // having no document.
    if (!serialize(m_document, buffer))
        return QByteArray();
    return out;
}

bool XmlDocument::save(const QString &path, QString *error) const
{
    if (!m_document) {
        if (error)
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": there is no document to save");
        return false;
    }
    // The result of serialize is returned to WriteFileSafely, which thereby learns of a failed
    // save.
    return WriteFileSafely(path, [this](QIODevice &file) { return serialize(m_document, file); }, error);
}

xmlDocPtr XmlDocument::release()
{
    // The caller takes over the document and has to free it. Nodes still unattached are freed
    // first, so handles to them must not be used afterwards.
    freeUnattachedNodes();
    return std::exchange(m_document, nullptr);
}

} // namespace documents
