#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <libxml/tree.h>

#include <vector>

namespace documents {

/// A non-owning handle on one node of an XmlDocument; valid while the document lives.
/// Names given as `const char*` are qualified names ("UML:Class", "xmi.id").
class XmlNode
{
public:
    XmlNode() = default;
    explicit XmlNode(xmlNodePtr node) : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    bool isElement() const { return m_node && m_node->type == XML_ELEMENT_NODE; }
    /// Text and CDATA sections both count as text.
    bool isText() const
    {
        return m_node && (m_node->type == XML_TEXT_NODE || m_node->type == XML_CDATA_SECTION_NODE);
    }

    /// The qualified name of an element or attribute; "#text" for text.
    QString name() const;
    /// True when the node is an element or attribute with this qualified name.
    bool hasName(const char *qualifiedName) const;
    /// The content of a text node (or an attribute's value).
    QString value() const;
    /// All text below the node, concatenated in document order.
    QString text() const;

    /// The attribute's text; empty (and *present false) when it is missing.
    QString attribute(const char *name, bool *present = nullptr) const;
    bool hasAttribute(const char *name) const { return findAttribute(name) != nullptr; }
    /// Replaces the value of an existing attribute; otherwise appends a new one, so
    /// attributes are written in the order they were set.
    void setAttribute(const char *name, const QString &value);
    /// Appends an attribute without looking for an existing one of that name: for
    /// elements being built, where each name is set once.
    void appendAttribute(const char *name, const QString &value);

    /// Direct child elements with this name, in document order.
    std::vector<XmlNode> childElements(const char *name) const;
    XmlNode firstChildElement(const char *name) const;
    /// All direct child nodes (elements, text, comments...), in document order.
    std::vector<XmlNode> children() const;
    XmlNode firstChild() const { return XmlNode(m_node ? m_node->children : nullptr); }
    XmlNode lastChild() const { return XmlNode(m_node ? m_node->last : nullptr); }
    XmlNode nextSibling() const { return XmlNode(m_node ? m_node->next : nullptr); }
    /// The first child element, or the next sibling element, of any name.
    XmlNode firstChildElement() const;
    XmlNode nextSiblingElement() const;

    /// Adds `child` as the last child and returns it. A node of another document is
    /// copied in, and the copy is returned. Adjacent text nodes are never merged.
    XmlNode appendChild(XmlNode child);

    /// XPath 1.0 relative to this node; namespace prefixes in scope here may be used.
    /// A malformed expression selects nothing.
    std::vector<XmlNode> selectNodes(const QString &xpath) const;
    XmlNode selectSingleNode(const QString &xpath) const;

    xmlNodePtr raw() const { return m_node; }
    bool operator==(const XmlNode &other) const { return m_node == other.m_node; }

private:
    xmlAttrPtr findAttribute(const char *name) const;

    xmlNodePtr m_node = nullptr;
};

/// True when a node or attribute with this local name and namespace carries `qualifiedName`.
bool matchesQualifiedName(const xmlChar *localName, const xmlNs *ns, const char *qualifiedName);

/// `value` as an XPath string literal, safe to splice into an expression whatever quotes
/// it holds (uses concat() when it holds both kinds).
QString xpathStringLiteral(const QString &value);

/// `text` without the characters XML 1.0 cannot carry (most control characters), so that
/// what is saved can always be read back.
QString xmlSafeText(const QString &text);

} // namespace documents
