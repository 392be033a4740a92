#include "xsltstylesheet.h"

#include "xmlmessages.h"
#include "xmlsafety.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <mutex>

#include <libexslt/exslt.h>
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
    static std::once_flag once;
    std::call_once(once, [] {
        exsltMathRegister();
        exsltSetsRegister();
    });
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

XsltStylesheet::XsltStylesheet(XsltStylesheet &&other) noexcept
    : m_stylesheet(std::exchange(other.m_stylesheet, nullptr)), m_path(std::move(other.m_path))
{
}

XsltStylesheet &XsltStylesheet::operator=(XsltStylesheet &&other) noexcept
{
    if (this != &other) {
        xsltFreeStylesheet(m_stylesheet);
        m_stylesheet = std::exchange(other.m_stylesheet, nullptr);
        m_path = std::move(other.m_path);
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
    result.m_stylesheet = xsltParseStylesheetDoc(document);
    if (!result.m_stylesheet) {
        xmlFreeDoc(document); // not taken over on failure
        if (error)
            *error = describeFailure(shown, messages.messages(), QStringLiteral("not a valid XSLT stylesheet"));
        return XsltStylesheet();
    }
    result.m_path = shown;
    return result;
}

QByteArray XsltStylesheet::transform(const XmlDocument &input, QString *error) const
{
    return transform(input, {}, error);
}

QByteArray XsltStylesheet::transform(const XmlDocument &input,
                                     const std::vector<std::pair<QByteArray, QString>> &parameters, QString *error) const
{
    xmlDocPtr result = apply(input, parameters, error);
    if (!result)
        return QByteArray();
    xmlChar *buffer = nullptr;
    int length = 0;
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
                                                QString *error) const
{
    xmlDocPtr result = apply(input, parameters, error);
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
                                QString *error) const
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
    for (const auto &[name, value] : parameters) {
        const QByteArray utf8 = value.toUtf8();
        xsltQuoteOneUserParam(context, reinterpret_cast<const xmlChar *>(name.constData()),
                              reinterpret_cast<const xmlChar *>(utf8.constData()));
    }

    xmlDocPtr result = xsltApplyStylesheetUser(m_stylesheet, input.raw(), nullptr, nullptr, nullptr, context);
    const bool succeeded = result && context->state == XSLT_STATE_OK;
    xsltFreeTransformContext(context);
    xsltFreeSecurityPrefs(prefs);
    if (!succeeded) {
        xmlFreeDoc(result);
        return fail(describeFailure(m_path, messages.messages(), QStringLiteral("the transformation failed")));
    }
    return result;
}

} // namespace documents
