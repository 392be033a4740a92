/*
 * Explains a conversion that came out empty by looking at both ends of it. HoldsModelElement
 * searches the converted tree for a node that is not a mere container, and UnreadXmiContent counts
 * the identified elements of the XMI source by kind and words the result. Both only read the trees
 * they are given.
 */
#include "documents/unreadxmicontent.h"

#include <QMap>
#include <QStringList>

#include <vector>

namespace documents {

namespace {

QString localName(const QString &qualified)
{
    return qualified.mid(qualified.lastIndexOf(u':') + 1);
}

// A child element whose name, without its prefix, is `name`.
XmlNode childByLocalName(const XmlNode &parent, QStringView name)
{
    for (XmlNode child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (localName(child.name()) == name)
            return child;
    }
    return {};
}

// Definitions that leave a model without elements even when they are read.
bool isAnnotationOnly(const QString &name)
{
    static const QStringList names{QStringLiteral("Model"), QStringLiteral("Package"), QStringLiteral("TaggedValue"), QStringLiteral("TagDefinition"),
                                   QStringLiteral("Stereotype"), QStringLiteral("Diagram"), QStringLiteral("DiagramElement")};
    return names.contains(name);
}

bool isContainer(const XmlNode &node)
{
    const QString type = node.attribute("type");
    return type == u"Model" || type == u"Package";
}

} // namespace

bool HoldsModelElement(const XmlNode &rootNode)
{
    // An explicit stack instead of recursion, so deep package nesting costs no call depth. Only
    // containers are looked into, and the first other node ends the search.
    std::vector<XmlNode> pending{rootNode};
    while (!pending.empty()) {
        const XmlNode node = pending.back();
        pending.pop_back();
        if (!isContainer(node))
            return true;
        for (XmlNode child : node.childElements("node"))
            pending.push_back(child);
    }
    return false;
}

QString UnreadXmiContent(const XmlNode &root)
{
    // The XMI element may be the root itself or a direct child of it; deeper ones are not looked
    // for.
    const XmlNode xmi = localName(root.name()) == u"XMI" ? root : childByLocalName(root, u"XMI");
    const XmlNode content = xmi.isNull() ? XmlNode() : childByLocalName(xmi, u"XMI.content");
    if (content.isNull())
        return {};

    QMap<QString, int> unread;
    int total = 0;
    for (const XmlNode &element : content.selectNodes(QStringLiteral(".//*[@xmi.id]"))) {
        const QString name = element.name();
        if (isAnnotationOnly(localName(name)) || element.attribute("name") == u"EARootClass")
            continue;
        ++unread[name];
        ++total;
    }
    if (total == 0)
        return {};

    QStringList kinds;
    // QMap sorts by name, so the first six names are listed, not the most frequent: with 8 kinds
    // the list ends in "and 2 more kinds".
    for (auto it = unread.cbegin(); it != unread.cend() && kinds.size() < 6; ++it)
        kinds << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value());
    if (unread.size() > kinds.size())
        kinds << QStringLiteral("and %1 more kinds").arg(unread.size() - kinds.size());
    return QStringLiteral("None of the %1 elements of this file could be read as a UML 1.x model element: "
                          "it is written in an XMI dialect these conversions do not read. It holds %2.")
        .arg(total)
        .arg(kinds.join(QStringLiteral(", ")));
}

} // namespace documents
