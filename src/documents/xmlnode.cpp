#include "xmlnode.h"

#include <QStringList>

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstring>

namespace documents {

namespace {

QString fromXml(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

// Text and CDATA content below `node`, in document order.
void appendText(const xmlNode *node, QByteArray &out)
{
    for (const xmlNode *child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            if (child->content)
                out.append(reinterpret_cast<const char *>(child->content));
        } else if (child->type == XML_ELEMENT_NODE) {
            appendText(child, out);
        }
    }
}

QString attributeValue(const xmlAttr *attribute)
{
    const xmlNode *first = attribute->children;
    if (!first)
        return QStringLiteral("");
    // The usual case: one text child, read directly without building a copy.
    if (!first->next && first->type == XML_TEXT_NODE)
        return first->content ? fromXml(first->content) : QStringLiteral("");
    QByteArray joined;
    for (const xmlNode *child = first; child; child = child->next) {
        if (child->type == XML_TEXT_NODE && child->content)
            joined.append(reinterpret_cast<const char *>(child->content));
    }
    return QString::fromUtf8(joined);
}

void ignoreXPathError(void *, xmlErrorPtr) {}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

bool matchesQualifiedName(const xmlChar *localName, const xmlNs *ns, const char *qualifiedName)
{
    const char *local = reinterpret_cast<const char *>(localName);
    if (!local || !qualifiedName)
        return false;
    if (!ns || !ns->prefix)
        return std::strcmp(local, qualifiedName) == 0;
    const char *prefix = reinterpret_cast<const char *>(ns->prefix);
    const size_t prefixLength = std::strlen(prefix);
    return std::strncmp(qualifiedName, prefix, prefixLength) == 0 && qualifiedName[prefixLength] == ':'
        && std::strcmp(qualifiedName + prefixLength + 1, local) == 0;
}

QString XmlNode::name() const
{
    if (!m_node)
        return QString();
    if (m_node->type == XML_TEXT_NODE)
        return QStringLiteral("#text");
    if (m_node->type == XML_CDATA_SECTION_NODE)
        return QStringLiteral("#cdata-section");
    if (m_node->type == XML_COMMENT_NODE)
        return QStringLiteral("#comment");
    if ((m_node->type == XML_ELEMENT_NODE || m_node->type == XML_ATTRIBUTE_NODE) && m_node->ns
        && m_node->ns->prefix) {
        return fromXml(m_node->ns->prefix) + u':' + fromXml(m_node->name);
    }
    return fromXml(m_node->name);
}

bool XmlNode::hasName(const char *qualifiedName) const
{
    return m_node && (m_node->type == XML_ELEMENT_NODE || m_node->type == XML_ATTRIBUTE_NODE)
        && matchesQualifiedName(m_node->name, m_node->ns, qualifiedName);
}

QString XmlNode::value() const
{
    if (!m_node)
        return QString();
    switch (m_node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return fromXml(m_node->content);
    case XML_ATTRIBUTE_NODE:
        return attributeValue(reinterpret_cast<const xmlAttr *>(m_node));
    default:
        return QString();
    }
}

QString XmlNode::text() const
{
    if (!m_node)
        return QString();
    if (m_node->type != XML_ELEMENT_NODE)
        return value();
    QByteArray out;
    appendText(m_node, out);
    return QString::fromUtf8(out);
}

xmlAttrPtr XmlNode::findAttribute(const char *name) const
{
    if (!m_node || m_node->type != XML_ELEMENT_NODE)
        return nullptr;
    for (xmlAttrPtr attribute = m_node->properties; attribute; attribute = attribute->next) {
        if (matchesQualifiedName(attribute->name, attribute->ns, name))
            return attribute;
    }
    return nullptr;
}

QString XmlNode::attribute(const char *name, bool *present) const
{
    const xmlAttrPtr attribute = findAttribute(name);
    if (present)
        *present = attribute != nullptr;
    return attribute ? attributeValue(attribute) : QString();
}

void XmlNode::setAttribute(const char *name, const QString &value)
{
    if (!m_node || m_node->type != XML_ELEMENT_NODE || !name)
        return;
    const QByteArray utf8 = xmlSafeText(value).toUtf8();
    xmlSetProp(m_node, reinterpret_cast<const xmlChar *>(name), reinterpret_cast<const xmlChar *>(utf8.constData()));
}

void XmlNode::appendAttribute(const char *name, const QString &value)
{
    if (!m_node || m_node->type != XML_ELEMENT_NODE || !name)
        return;
    const QByteArray utf8 = xmlSafeText(value).toUtf8();
    // xmlNewProp takes the value literally (no entity parsing) and appends it last.
    xmlNewProp(m_node, reinterpret_cast<const xmlChar *>(name), reinterpret_cast<const xmlChar *>(utf8.constData()));
}

std::vector<XmlNode> XmlNode::childElements(const char *name) const
{
    std::vector<XmlNode> result;
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE)
        return result;
    for (xmlNodePtr child = m_node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && matchesQualifiedName(child->name, child->ns, name))
            result.emplace_back(child);
    }
    return result;
}

XmlNode XmlNode::firstChildElement(const char *name) const
{
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE)
        return XmlNode();
    for (xmlNodePtr child = m_node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && matchesQualifiedName(child->name, child->ns, name))
            return XmlNode(child);
    }
    return XmlNode();
}

XmlNode XmlNode::firstChildElement() const
{
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE)
        return XmlNode();
    xmlNodePtr child = m_node->children;
    while (child && child->type != XML_ELEMENT_NODE)
        child = child->next;
    return XmlNode(child);
}

XmlNode XmlNode::nextSiblingElement() const
{
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE)
        return XmlNode();
    xmlNodePtr sibling = m_node->next;
    while (sibling && sibling->type != XML_ELEMENT_NODE)
        sibling = sibling->next;
    return XmlNode(sibling);
}

std::vector<XmlNode> XmlNode::children() const
{
    std::vector<XmlNode> result;
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE)
        return result;
    for (xmlNodePtr child = m_node->children; child; child = child->next)
        result.emplace_back(child);
    return result;
}

XmlNode XmlNode::appendChild(XmlNode child)
{
    xmlNodePtr node = child.raw();
    if (!m_node || !node || m_node->type != XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE
        || node->type == XML_DOCUMENT_NODE) {
        return XmlNode();
    }
    // A node cannot become a child of itself or of its own descendant.
    for (xmlNodePtr ancestor = m_node; ancestor; ancestor = ancestor->parent) {
        if (ancestor == node)
            return XmlNode();
    }
    if (node->doc != m_node->doc) {
        node = xmlDocCopyNode(node, m_node->doc, 1);
        if (!node)
            return XmlNode();
    } else {
        xmlUnlinkNode(node);
    }
    // Linked by hand: xmlAddChild would merge a text node into a preceding one and free it.
    node->parent = m_node;
    node->next = nullptr;
    node->prev = m_node->last;
    if (m_node->last)
        m_node->last->next = node;
    else
        m_node->children = node;
    m_node->last = node;
    return XmlNode(node);
}

std::vector<XmlNode> XmlNode::selectNodes(const QString &xpath) const
{
    std::vector<XmlNode> result;
    if (!m_node || !m_node->doc)
        return result;
    xmlXPathContextPtr context = xmlXPathNewContext(m_node->doc);
    if (!context)
        return result;
    context->error = ignoreXPathError;
    if (xmlNsPtr *namespaces = xmlGetNsList(m_node->doc, m_node)) {
        for (xmlNsPtr *ns = namespaces; *ns; ++ns) {
            if ((*ns)->prefix)
                xmlXPathRegisterNs(context, (*ns)->prefix, (*ns)->href);
        }
        xmlFree(namespaces);
    }
    const QByteArray expression = xpath.toUtf8();
    xmlXPathObjectPtr found = xmlXPathNodeEval(m_node, reinterpret_cast<const xmlChar *>(expression.constData()), context);
    if (found && found->type == XPATH_NODESET && found->nodesetval) {
        const xmlNodeSetPtr set = found->nodesetval;
        result.reserve(size_t(set->nodeNr));
        for (int i = 0; i < set->nodeNr; ++i) {
            // Namespace nodes in a result are temporary copies: leave them out.
            if (set->nodeTab[i]->type != XML_NAMESPACE_DECL)
                result.emplace_back(set->nodeTab[i]);
        }
    }
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    return result;
}

XmlNode XmlNode::selectSingleNode(const QString &xpath) const
{
    const std::vector<XmlNode> found = selectNodes(xpath);
    return found.empty() ? XmlNode() : found.front();
}

QString xpathStringLiteral(const QString &value)
{
    if (!value.contains(u'\''))
        return u'\'' + value + u'\'';
    if (!value.contains(u'"'))
        return u'"' + value + u'"';
    // Both quote kinds: concat('it', "'", 's').
    QString result = QStringLiteral("concat(");
    const QStringList pieces = value.split(u'\'');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            result += QStringLiteral(", \"'\", ");
        result += u'\'' + pieces.at(i) + u'\'';
    }
    return result + u')';
}

QString xmlSafeText(const QString &text)
{
    const auto ucs4 = [&text](qsizetype &i) -> char32_t {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            return QChar::surrogateToUcs4(c, text.at(i));
        }
        return c.isSurrogate() ? char32_t(0xFFFF) : char32_t(c.unicode());
    };
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const qsizetype start = i;
        if (!isXmlChar(ucs4(i))) {
            i = start;
            break;
        }
    }
    if (i == text.size())
        return text;
    QString cleaned = text.left(i);
    for (; i < text.size(); ++i) {
        const qsizetype start = i;
        if (isXmlChar(ucs4(i)))
            cleaned += text.mid(start, i - start + 1);
    }
    return cleaned;
}

} // namespace documents
