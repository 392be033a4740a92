#include "xmlsafety.h"

#include "xmlfaultreason.h"
#include "xmlmessages.h"

#include <QFile>
#include <QIODevice>
#include <QUrl>

#include <libxml/entities.h>
#include <libxml/hash.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/xsltutils.h>

#include <mutex>
#include <vector>

namespace documents {

namespace {

struct ParseState {
    bool entityDeclared = false;
    int entityLine = 0;
    QString firstError;
    int firstErrorLine = 0;
    int firstErrorCode = 0;
    bool firstErrorAtEnd = false;
    bool tooDeep = false;
    int tooDeepLine = 0;
    startElementNsSAX2Func startElement = nullptr;
    endElementNsSAX2Func endElement = nullptr;
    bool collectBlankText = false;
    // Text nodes that received a chunk of white space; checked once the parse is done, or at
    // every end tag when a listener frees what it is done with.
    std::vector<xmlNodePtr> blankTextCandidates;
    XmlElementListener *listener = nullptr;
    // An element the listener is done with, emptied already; unlinked at the next end tag,
    // when it can no longer be the last child of an element the parser is adding text to.
    xmlNodePtr discarded = nullptr;
};

bool isBlank(const xmlChar *text, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        const xmlChar c = text[i];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

ParseState &stateOf(void *context)
{
    return *static_cast<ParseState *>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// An entity declaration ends the parse at once: nothing is ever expanded, so neither
// nested expansion nor a huge entity repeated many times can cost time or memory.
void refuseEntity(void *context, const xmlChar *, int, const xmlChar *, const xmlChar *, xmlChar *)
{
    auto *parser = static_cast<xmlParserCtxtPtr>(context);
    ParseState &state = stateOf(context);
    if (!state.entityDeclared) {
        state.entityDeclared = true;
        state.entityLine = parser->input ? parser->input->line : 0;
    }
    xmlStopParser(parser);
}

void refuseUnparsedEntity(void *context, const xmlChar *, const xmlChar *, const xmlChar *, const xmlChar *)
{
    refuseEntity(context, nullptr, 0, nullptr, nullptr, nullptr);
}

// The parser itself runs without a depth limit (XML_PARSE_HUGE); this one is ours.
void limitDepth(void *context, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri, int namespaceCount,
                const xmlChar **namespaces, int attributeCount, int defaultedCount, const xmlChar **attributes)
{
    auto *parser = static_cast<xmlParserCtxtPtr>(context);
    ParseState &state = stateOf(context);
    if (parser->nameNr >= kMaxElementDepth) { // the element would be one level below the stack
        if (!state.tooDeep) {
            state.tooDeep = true;
            state.tooDeepLine = parser->input ? parser->input->line : 0;
        }
        xmlStopParser(parser);
        return;
    }
    const xmlNode *parent = parser->node;
    state.startElement(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                       attributes);
    if (state.listener && parser->node && parser->node != parent && !state.listener->elementStarted(parser->node))
        state.listener = nullptr;
}

// The first error is the one worth showing; later ones follow from it. A namespace or validity
// fault (an undeclared prefix, a repeated xml:id) does not stop the parse, so it is never the
// reason a file cannot be read, and would hide the one that is.
void recordParseError(void *context, xmlErrorPtr error)
{
    if (!context || !error || error->level < XML_ERR_ERROR || error->domain == XML_FROM_NAMESPACE
        || error->domain == XML_FROM_VALID)
        return;
    auto *parser = static_cast<xmlParserCtxtPtr>(context);
    ParseState &state = stateOf(context);
    if (state.firstError.isEmpty()) {
        state.firstError = QString::fromUtf8(error->message ? error->message : "unknown error").trimmed();
        state.firstErrorLine = error->line;
        state.firstErrorCode = error->code;
        // The parser reads ahead before it reports, so nothing left means the text is over.
        state.firstErrorAtEnd = parser->nameNr > 0 && parser->input && parser->input->cur >= parser->input->end;
    }
}

// Text arrives in chunks; a node is only a candidate here. Finding the candidates while
// parsing spares a walk over the whole tree afterwards, which costs as much as a third of
// the parse on a large document.
void noteCharacters(void *context, const xmlChar *text, int length)
{
    xmlSAX2Characters(context, text, length);
    auto *parser = static_cast<xmlParserCtxtPtr>(context);
    ParseState &state = stateOf(context);
    if (!state.collectBlankText || !parser->node || !isBlank(text, length))
        return;
    xmlNodePtr last = parser->node->last;
    if (last && last->type == XML_TEXT_NODE
        && (state.blankTextCandidates.empty() || state.blankTextCandidates.back() != last)) {
        state.blankTextCandidates.push_back(last);
    }
}

// xml:space of an element: 1 preserve, 0 default, -1 not given (inherit).
int spaceSetting(const xmlNode *element)
{
    for (const xmlAttr *a = element->properties; a; a = a->next) {
        if (a->ns && a->ns->prefix && xmlStrEqual(a->ns->prefix, BAD_CAST "xml") && xmlStrEqual(a->name, BAD_CAST "space")
            && a->children && a->children->content) {
            return xmlStrEqual(a->children->content, BAD_CAST "preserve") ? 1 : 0;
        }
    }
    return -1;
}

bool preservesSpace(const xmlNode *element)
{
    for (; element && element->type == XML_ELEMENT_NODE; element = element->parent) {
        const int setting = spaceSetting(element);
        if (setting >= 0)
            return setting == 1;
    }
    return false;
}

void dropBlankText(const std::vector<xmlNodePtr> &candidates)
{
    const xmlNode *lastParent = nullptr;
    bool lastPreserves = false;
    for (xmlNodePtr node : candidates) {
        if (!node->content || !isBlank(node->content, qsizetype(xmlStrlen(node->content))))
            continue;
        if (node->parent != lastParent) {
            lastParent = node->parent;
            lastPreserves = preservesSpace(lastParent);
        }
        if (lastPreserves)
            continue;
        xmlUnlinkNode(node);
        xmlFreeNode(node);
    }
}

// With a listener, each element is handed over as it ends. What the listener is done with is
// freed here: its content at once, the element at the next end tag. Only elements that are
// closed and are not the last child of an open element are freed, so the parser, which appends
// text to the last child of the element it is in, never meets a freed node.
void handOverElement(void *context, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri)
{
    auto *parser = static_cast<xmlParserCtxtPtr>(context);
    ParseState &state = stateOf(context);
    xmlNodePtr element = parser->node;
    state.endElement(context, localName, prefix, uri);
    if (!state.listener || !element || parser->node == element)
        return;
    if (!state.blankTextCandidates.empty()) {
        dropBlankText(state.blankTextCandidates);
        state.blankTextCandidates.clear();
    }
    if (state.discarded) {
        xmlUnlinkNode(state.discarded);
        xmlFreeNode(state.discarded);
        state.discarded = nullptr;
    }
    if (!state.listener->elementEnded(element))
        return;
    xmlFreeNodeList(element->children);
    element->children = element->last = nullptr;
    xmlFreePropList(element->properties);
    element->properties = nullptr;
    state.discarded = element;
}

int readDevice(void *context, char *buffer, int length)
{
    const qint64 count = static_cast<QIODevice *>(context)->read(buffer, length);
    return count < 0 ? -1 : int(count);
}

int closeNothing(void *)
{
    return 0;
}

// A device read for a parse that reports how far it has come and may be stopped.
struct WatchedInput {
    QIODevice *device = nullptr;
    const std::function<bool(qint64)> *progress = nullptr;
    qint64 read = 0;
    bool stopped = false;
};

int readWatched(void *context, char *buffer, int length)
{
    auto *input = static_cast<WatchedInput *>(context);
    if (input->stopped || !(*input->progress)(input->read)) {
        input->stopped = true;
        return -1;
    }
    const qint64 count = input->device->read(buffer, length);
    if (count > 0)
        input->read += count;
    return count < 0 ? -1 : int(count);
}

xmlParserInputPtr refuseExternalEntity(const char *, const char *, xmlParserCtxtPtr)
{
    return nullptr;
}

bool declaresEntities(xmlDocPtr document)
{
    const xmlDtdPtr subset = document->intSubset;
    if (!subset)
        return false;
    const auto size = [](void *table) { return table ? xmlHashSize(static_cast<xmlHashTablePtr>(table)) : 0; };
    return size(subset->entities) > 0 || size(subset->pentities) > 0;
}

// Stylesheets (xsl:import, xsl:include) and document() go through here instead of
// libxslt's loader, whose options substitute entities and load DTDs. Only local files.
xmlDocPtr loadForStylesheet(const xmlChar *uri, xmlDictPtr dictionary, int, void *, xsltLoadType)
{
    const QByteArray encoded(reinterpret_cast<const char *>(uri));
    const QUrl url = QUrl::fromEncoded(encoded);
    QString path;
    if (url.scheme() == u"file")
        path = url.toLocalFile();
    else if (url.scheme().isEmpty())
        path = QUrl::fromPercentEncoding(encoded);
    if (path.isEmpty()) {
        ReportXmlMessage(QStringLiteral("%1: only local files may be loaded").arg(QString::fromUtf8(encoded)));
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportXmlMessage(path + QStringLiteral(": ") + file.errorString());
        return nullptr;
    }
    SafeParseRequest request;
    request.input = &file;
    request.url = encoded;
    request.displayName = path;
    request.dropWhitespace = false; // libxslt applies xsl:strip-space itself
    request.dictionary = dictionary; // libxslt expects its own names to be shared
    FileError error;
    xmlDocPtr document = ParseXmlSafely(request, &error);
    if (!document)
        ReportXmlMessage(error.text());
    return document;
}

} // namespace

QString CancelledReason()
{
    return QStringLiteral("Opening the diagram was cancelled");
}

xsltSecurityPrefsPtr NewForbiddingSecurityPrefs()
{
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    return prefs;
}

void InstallXmlSafeguards()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
        xsltSetLoaderFunc(loadForStylesheet);
        xmlSetGenericErrorFunc(nullptr, CollectXmlGenericMessage);
        xmlThrDefSetGenericErrorFunc(nullptr, CollectXmlGenericMessage);
        xsltSetGenericErrorFunc(nullptr, CollectXmlGenericMessage);
        // Any transformation context, even one made outside XsltStylesheet, starts safe.
        xsltSecurityPrefsPtr prefs = NewForbiddingSecurityPrefs();
        xsltSetDefaultSecurityPrefs(prefs);
    });
}

xmlDocPtr ParseXmlSafely(const SafeParseRequest &request, FileError *error)
{
    InstallXmlSafeguards();
    const auto fail = [&](const QString &reason, int line = 0, const QString &detail = QString()) {
        if (error)
            *error = FileError{request.displayName, reason, line, detail};
        return nullptr;
    };
    if (!request.input)
        return fail(QStringLiteral("nothing to read"));
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (!parser)
        return fail(QStringLiteral("out of memory"));
    if (request.dictionary) {
        xmlDictFree(parser->dict);
        parser->dict = request.dictionary;
        xmlDictReference(parser->dict);
    }
    ParseState state;
    parser->_private = &state;
    parser->sax->entityDecl = refuseEntity;
    parser->sax->unparsedEntityDecl = refuseUnparsedEntity;
    parser->sax->serror = recordParseError;
    state.startElement = parser->sax->startElementNs;
    parser->sax->startElementNs = limitDepth;
    state.collectBlankText = request.dropWhitespace;
    parser->sax->characters = noteCharacters;
    parser->sax->ignorableWhitespace = noteCharacters;
    if (request.listener) {
        state.listener = request.listener;
        state.endElement = parser->sax->endElementNs;
        parser->sax->endElementNs = handOverElement;
    }

    // Files are handed to libxml2 by their descriptor; anything else, a buffer too, through read
    // callbacks, since libxml2 would first copy a buffer whole.
    const char *url = request.url.isEmpty() ? nullptr : request.url.constData();
    xmlDocPtr document = nullptr;
    auto *file = qobject_cast<QFile *>(request.input);
    WatchedInput watched{request.input, &request.readProgress};
    if (request.readProgress) {
        document = xmlCtxtReadIO(parser, readWatched, closeNothing, &watched, url, nullptr, kSafeParseOptions);
    } else if (file && file->handle() >= 0 && file->pos() == 0) {
        document = xmlCtxtReadFd(parser, file->handle(), url, nullptr, kSafeParseOptions);
    } else {
        document = xmlCtxtReadIO(parser, readDevice, closeNothing, request.input, url, nullptr, kSafeParseOptions);
    }
    const bool wellFormed = parser->wellFormed;
    xmlFreeParserCtxt(parser);

    if (watched.stopped) {
        xmlFreeDoc(document);
        return fail(CancelledReason());
    }
    if (state.entityDeclared || (document && declaresEntities(document))) {
        xmlFreeDoc(document);
        return fail(EntityDeclarationReason(), state.entityLine);
    }
    if (state.tooDeep) {
        xmlFreeDoc(document);
        return fail(TooDeepReason(), state.tooDeepLine);
    }
    if (!document || !wellFormed) {
        xmlFreeDoc(document);
        if (state.firstError.isEmpty())
            return fail(XmlFaultReason(0, QString(), false));
        return fail(XmlFaultReason(state.firstErrorCode, state.firstError, state.firstErrorAtEnd), state.firstErrorLine,
                    state.firstError);
    }
    if (!xmlDocGetRootElement(document)) {
        xmlFreeDoc(document);
        return fail(NoRootElementReason());
    }
    if (request.dropWhitespace)
        dropBlankText(state.blankTextCandidates);
    return document;
}

} // namespace documents
