/*
 * Loads XSLT stylesheets through libxslt and applies them to documents, giving either text or a
 * new document. load() parses the file with the safe options and hands the tree to libxslt. Both
 * transform() overloads and transformToDocument() go through apply(), which builds a fresh context
 * for each run, with its own security preferences, parameters and key index. When load() found
 * that the index can serve the stylesheet's keys, apply() puts NativeKeyFunction() in place of
 * key(), and the two share the index through the context's _private field. A failure returns an
 * empty value and fills *error if the caller passed one.
 */
#include "xsltstylesheet.h"

#include "transformwatch.h"
#include "xmikeyindex.h"
#include "xmlmessages.h"
#include "xmlsafety.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <mutex>
#include <optional>

#include <libexslt/exslt.h>
#include <libxslt/extensions.h>
#include <libxslt/functions.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltutils.h>

namespace documents {

namespace {

// EXSLT's math functions (min, max, sqrt and the like) for stylesheets that measure what
// they draw, and its set functions (distinct and the like) for those that group. Only these
// two modules: others write files or evaluate strings as XPath.
void RegisterStylesheetFunctions()
{
    // libxslt keeps its extension modules for the whole process, so one registration serves every
    // stylesheet; a second thread arriving here waits until the first has finished.
    static std::once_flag once;
    std::call_once(once, [] {
        exsltMathRegister();
        exsltSetsRegister();
    });
}

/// The key index of one transformation, filed at the first key() call as libxslt files its own.
struct NativeKeys {
    // Both pointers are borrowed from apply(), whose input and stylesheet outlast the run.
    xmlDocPtr document;
    xsltStylesheetPtr stylesheet;
    std::optional<XmiKeyIndex> index;
};

/// key() answered from the index: the same nodes in the same order as libxslt's key(), whose
/// own function still serves what the index does not hold (another document, another key).
void NativeKeyFunction(xmlXPathParserContextPtr parser, int count)
{
    const xsltTransformContextPtr transform = xsltXPathGetTransformContext(parser);
    auto *keys = transform ? static_cast<NativeKeys *>(transform->_private) : nullptr;
    const xmlNode *contextNode = parser->context ? parser->context->node : nullptr;
    // For key('name', value) the value lies on top of the XPath stack and the name just below it.
    // They are only looked at here, not popped, because xsltKeyFunction() must still find both if
    // the call is passed on.
    const xmlXPathObject *name = count == 2 && parser->valueNr >= 2 ? parser->valueTab[parser->valueNr - 2] : nullptr;
    // The namespace test has to come before the read of doc: libxml2 passes a namespace node as an
    // xmlNs cast to xmlNode, and that structure has no doc field in that place.
    if (!keys || !name || name->type != XPATH_STRING || !contextNode || contextNode->type == XML_NAMESPACE_DECL
        || contextNode->doc != keys->document) {
        xsltKeyFunction(parser, count);
        return;
    }
    if (!keys->index)
        keys->index.emplace(keys->document, keys->stylesheet);
    // A view into the name object's own string, so nameObject may be freed only after the last
    // lookup.
    const std::string_view keyName(reinterpret_cast<const char *>(name->stringval));
    if (!keys->index->hasKey(keyName)) {
        xsltKeyFunction(parser, count);
        return;
    }
    xmlXPathObjectPtr value = valuePop(parser);
    xmlXPathObjectPtr nameObject = valuePop(parser);
    xmlNodeSetPtr found = xmlXPathNodeSetCreate(nullptr);
    // xmlXPathNodeSetAddUnique() appends without searching the set, which is right for the first
    // value because the set is still empty. xmlXPathNodeSetAdd() searches the set for each node, a
    // cost paid only from the second value on.
    const auto add = [&](const xmlChar *text, bool first) {
        const std::vector<xmlNodePtr> *nodes = text ? keys->index->find(keyName, reinterpret_cast<const char *>(text)) : nullptr;
        if (!nodes)
            return;
        for (xmlNodePtr node : *nodes) {
            // Later values repeat nodes of earlier ones; libxslt merges them away.
            if (first)
                xmlXPathNodeSetAddUnique(found, node);
            else
                xmlXPathNodeSetAdd(found, node);
        }
    };
    // By the XSLT rules a node-set argument means one lookup per node, with the results united:
    // nodes reading "a" and "b" give the matches of "a" together with those of "b". Any other type
    // is converted to a single string.
    if (value->type == XPATH_NODESET) {
        const xmlNodeSet *nodes = value->nodesetval;
        for (int index = 0; nodes && index < nodes->nodeNr; ++index) {
            xmlChar *text = xmlXPathCastNodeToString(nodes->nodeTab[index]);
            add(text, index == 0);
            xmlFree(text);
        }
    } else {
        xmlChar *text = xmlXPathCastToString(value);
        add(text, true);
        xmlFree(text);
    }
    xmlXPathFreeObject(value);
    xmlXPathFreeObject(nameObject);
    // The wrapping object takes over found, so it is not freed here.
    valuePush(parser, xmlXPathWrapNodeSet(found));
}

QString describeFailure(const QString &shownPath, const QStringList &messages, const QString &fallback)
{
    return shownPath + QStringLiteral(": ") + (messages.isEmpty() ? fallback : messages.join(QStringLiteral("; ")));
}

} // namespace

XsltStylesheet::~XsltStylesheet()
{
    xsltFreeStylesheet(m_stylesheet);
}

// The source is left with a null stylesheet, so its destructor frees nothing and apply() on it
// reports that none is loaded.
XsltStylesheet::XsltStylesheet(XsltStylesheet &&other) noexcept
    : m_stylesheet(std::exchange(other.m_stylesheet, nullptr)), m_path(std::move(other.m_path)),
      m_nativeKeys(other.m_nativeKeys)
{
}

XsltStylesheet &XsltStylesheet::operator=(XsltStylesheet &&other) noexcept
{
    // Without this test a self-assignment would free the stylesheet and then keep the dangling
    // pointer.
    if (this != &other) {
        xsltFreeStylesheet(m_stylesheet);
        m_stylesheet = std::exchange(other.m_stylesheet, nullptr);
        m_path = std::move(other.m_path);
        m_nativeKeys = other.m_nativeKeys;
    }
    return *this;
}

XsltStylesheet XsltStylesheet::load(const QString &path, QString *error)
{
    InstallXmlSafeguards();
    RegisterStylesheetFunctions();
    XmlMessageCollector messages;
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = shown + QStringLiteral(": ") + file.errorString();
        return XsltStylesheet();
    }
    SafeParseRequest request;
    request.input = &file;
    // An absolute URL lets relative xsl:include and xsl:import references resolve against the
    // stylesheet's folder instead of the working directory.
    request.url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
    request.displayName = shown;
    // White space inside xsl:text matters; libxslt strips the rest by the XSLT rules.
    request.dropWhitespace = false;
    FileError parseError;
    xmlDocPtr document = ParseXmlSafely(request, &parseError);
    if (!document) {
        if (error)
            *error = parseError.text();
        return XsltStylesheet();
    }
    XsltStylesheet result;
    // On success the stylesheet owns document and frees it with itself.
    result.m_stylesheet = xsltParseStylesheetDoc(document);
    if (!result.m_stylesheet) {
        xmlFreeDoc(document); // not taken over on failure
        if (error)
            *error = describeFailure(shown, messages.messages(), QStringLiteral("not a valid XSLT stylesheet"));
        return XsltStylesheet();
    }
    result.m_path = shown;
    result.m_nativeKeys = XmiKeyIndex::servesKeysOf(result.m_stylesheet);
    return result;
}

QStringList XsltStylesheet::sourceFiles() const
{
    QStringList files;
    const auto addFile = [&files](const xmlDoc *document) {
        const QUrl url = document && document->URL ? QUrl(QString::fromUtf8(reinterpret_cast<const char *>(document->URL))) : QUrl();
        const QString path = url.isLocalFile() ? url.toLocalFile() : (url.isRelative() ? url.toString() : QString());
        if (!path.isEmpty() && !files.contains(path))
            files << path;
    };
    // Depth first over the import tree; each stylesheet lists the documents it included.
    std::vector<xsltStylesheetPtr> pending{m_stylesheet};
    while (!pending.empty()) {
        const xsltStylesheetPtr style = pending.back();
        pending.pop_back();
        // Covers an object with no stylesheet loaded, which yields an empty list.
        if (!style)
            continue;
        addFile(style->doc);
        for (const xsltDocument *included = style->docList; included; included = included->next)
            addFile(included->doc);
        for (xsltStylesheetPtr imported = style->imports; imported; imported = imported->next)
            pending.push_back(imported);
    }
    return files;
}

QByteArray XsltStylesheet::transform(const XmlDocument &input, QString *error) const
{
    return transform(input, {}, error, {});
}

QByteArray XsltStylesheet::transform(const XmlDocument &input,
                                     const std::vector<std::pair<QByteArray, QString>> &parameters, QString *error,
                                     const TransformProgress &progress) const
{
    xmlDocPtr result = apply(input, parameters, error, progress);
    if (!result)
        return QByteArray();
    xmlChar *buffer = nullptr;
    int length = 0;
    // A result without any nodes counts as success and leaves buffer null, so an empty return
    // value alone does not tell the caller that the transformation failed.
    const bool serialised = xsltSaveResultToString(&buffer, &length, result, m_stylesheet) == 0;
    QByteArray text;
    if (buffer)
        text = QByteArray(reinterpret_cast<const char *>(buffer), length);
    xmlFree(buffer);
    xmlFreeDoc(result);
    if (!serialised) {
        if (error)
            *error = m_path + QStringLiteral(": the result could not be written as text");
        return QByteArray();
    }
    return text;
}

XmlDocument XsltStylesheet::transformToDocument(const XmlDocument &input,
                                                const std::vector<std::pair<QByteArray, QString>> &parameters,
                                                QString *error, const TransformProgress &progress) const
{
    xmlDocPtr result = apply(input, parameters, error, progress);
    // A stylesheet that produces only text gives a result without a root element. A null result
    // skips this branch, since apply() has already set the error.
    if (result && !xmlDocGetRootElement(result)) {
        xmlFreeDoc(result);
        if (error)
            *error = m_path + QStringLiteral(": the result has no root element");
        return XmlDocument();
    }
    // A result as large as its input is handed back to the system with it.
    return XmlDocument(result, input.isLarge());
}

xmlDocPtr XsltStylesheet::apply(const XmlDocument &input, const std::vector<std::pair<QByteArray, QString>> &parameters,
                                QString *error, const TransformProgress &progress) const
{
    const auto fail = [&](const QString &message) -> xmlDocPtr {
        if (error)
            *error = message;
        return nullptr;
    };
    if (!m_stylesheet)
        return fail(QStringLiteral("no stylesheet is loaded"));
    if (input.isNull())
        return fail(m_path + QStringLiteral(": there is no document to transform"));
    InstallXmlSafeguards();
    XmlMessageCollector messages;

    xsltTransformContextPtr context = xsltNewTransformContext(m_stylesheet, input.raw());
    if (!context)
        return fail(m_path + QStringLiteral(": out of memory"));
    // Documents the stylesheet reads with document() are parsed as safely as the input.
    xsltSetCtxtParseOptions(context, kSafeParseOptions);
    xsltSecurityPrefsPtr prefs = NewForbiddingSecurityPrefs();
    xsltSetCtxtSecurityPrefs(prefs, context);
    xsltSetTransformErrorFunc(context, nullptr, CollectXmlGenericMessage);
    // xsltQuoteOneUserParam() takes the value as a literal string, not as an XPath expression:
    // count(//a) reaches the stylesheet as those characters, and quotes in the value need no
    // escaping.
    for (const auto &[name, value] : parameters) {
        const QByteArray utf8 = value.toUtf8();
        xsltQuoteOneUserParam(context, reinterpret_cast<const xmlChar *>(name.constData()),
                              reinterpret_cast<const xmlChar *>(utf8.constData()));
    }

    // Lives on this stack frame, so it outlasts the context that points to it, and every run
    // starts without an index.
    NativeKeys keys{input.raw(), m_stylesheet, std::nullopt};
    if (m_nativeKeys) {
        context->_private = &keys;
        // Registering a name again fails: libxslt's own key() goes first.
        xmlXPathRegisterFunc(context->xpathCtxt, BAD_CAST "key", nullptr);
        xmlXPathRegisterFunc(context->xpathCtxt, BAD_CAST "key", NativeKeyFunction);
    }

    bool stopped = false;
    xmlDocPtr result = nullptr;
    {
        // The inner block ends the watch before the context it was given is freed, so stopped has
        // to be copied out inside it.
        const TransformWatch watch(context, input.raw(), progress);
        result = xsltApplyStylesheetUser(m_stylesheet, input.raw(), nullptr, nullptr, nullptr, context);
        stopped = watch.stopped();
    }
    // A result alone does not prove success: after xsl:message with terminate="yes" libxslt can
    // return a partial tree, and only the state shows that the run was cut short.
    const bool succeeded = result && context->state == XSLT_STATE_OK;
    // The context goes before the preferences because it still refers to them.
    xsltFreeTransformContext(context);
    xsltFreeSecurityPrefs(prefs);
    if (!succeeded) {
        xmlFreeDoc(result);
        // A stop is reported as such, ahead of any messages collected on the way.
        if (stopped)
            return fail(m_path + QStringLiteral(": the transformation was stopped before its end"));
        return fail(describeFailure(m_path, messages.messages(), QStringLiteral("the transformation failed")));
    }
    return result;
}

} // namespace documents
