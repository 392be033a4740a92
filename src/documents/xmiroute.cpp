/*
 * Chooses the XSLT stylesheets that convert an XMI file by looking at its root element, and
 * readies UML 2 documents for them. ChooseXmiRoute tries the plain "xmi.version" attribute first,
 * then a version attribute in an XMI namespace, then the root's own namespace and name, and
 * returns as soon as one of them settles the route. A route with a version but no stylesheets
 * stands for a version that could not be placed. The UML 2 preparation changes the parsed libxml2
 * tree in place, so it has to run before the stylesheets are applied.
 */
#include "documents/xmiroute.h"

#include "documents/elementwalk.h"

#include <QDir>
#include <QFileInfo>

#include <libxml/tree.h>
#include <libxml/valid.h>

namespace documents {

namespace {

QString namespaceOf(const xmlNode *node)
{
    return node && node->ns && node->ns->href ? QString::fromUtf8(reinterpret_cast<const char *>(node->ns->href)) : QString();
}

/// XMI 2.0 is "http://www.omg.org/XMI"; later versions are numbered or dated.
bool isXmi2Namespace(const QString &uri)
{
    return uri == u"http://www.omg.org/XMI" || uri.contains(QStringLiteral("omg.org/spec/XMI/2"))
           || uri.contains(QStringLiteral("schema.omg.org/spec/XMI/2"));
}

bool isUml2Namespace(const QString &uri)
{
    return uri.contains(QStringLiteral("omg.org/spec/UML/2")) || uri.contains(QStringLiteral("eclipse.org/uml2/"));
}

/// The root's "version" attribute in an XMI namespace, whatever its prefix.
QString namespacedVersion(const xmlNode *root, bool *present)
{
    // `present` tells a missing attribute from an empty one, since both give an empty string.
    for (const xmlAttr *attribute = root->properties; attribute; attribute = attribute->next) {
        if (!attribute->ns || !xmlStrEqual(attribute->name, BAD_CAST "version")
            || !QString::fromUtf8(reinterpret_cast<const char *>(attribute->ns->href)).contains(QStringLiteral("XMI")))
            continue;
        *present = true;
        // libxml2 returns a newly allocated string with entities resolved, so it is freed here
        // once QString has copied it.
        xmlChar *value = xmlNodeListGetString(root->doc, attribute->children, 1);
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
        xmlFree(value);
        return text;
    }
    *present = false;
    return QString();
}

/// XMI 2.x writes "2.0", "2.1", ... or the date of its namespace ("20131001").
bool isXmi2Version(const QString &version)
{
    if (version.startsWith(QStringLiteral("2.")))
        return true;
    // "20131001" passes as eight digits beginning with 20; "2013" is too short and "3.0" is no
    // integer, so both fail.
    bool digits = false;
    version.toInt(&digits);
    return digits && version.size() == 8 && version.startsWith(QStringLiteral("20"));
}

/// PlantUML names its model after itself ("PlantUML 1.2020.02") and writes no exporter.
bool isPlantUmlExport(const XmlNode &root)
{
    return !root.selectSingleNode(QStringLiteral("*[local-name()='XMI.content']/*[local-name()='Model'][starts-with(@name, 'PlantUML')]")).isNull();
}

} // namespace

XmiRoute ChooseXmiRoute(const XmlNode &root)
{
    XmiRoute route;
    const xmlNode *node = root.raw();
    bool present = false;
    const QString dotted = root.attribute("xmi.version", &present);
    if (present) {
        route.version = dotted;
        // The PlantUML test has to come before the plain 1.1 case, which would otherwise take its
        // files. Another value, such as "1.3", leaves the stylesheets empty but keeps the version
        // for the message.
        if (dotted == u"1.2")
            route.stylesheets << QStringLiteral("XMI-1.2.xsl");
        else if (dotted == u"1.1" && isPlantUmlExport(root))
            route.stylesheets << QStringLiteral("PlantUML-XMI.xsl") << QStringLiteral("XMI-1.1.xsl");
        else if (dotted == u"1.1")
            route.stylesheets << QStringLiteral("XMI-1.1.xsl");
        else if (dotted == u"1.0")
            route.stylesheets << QStringLiteral("XMI10-to-XMI12.xsl") << QStringLiteral("XMI-1.2.xsl");
        return route;
    }

    const QString uri = namespaceOf(node);
    const QString localName = QString::fromUtf8(reinterpret_cast<const char *>(node->name));
    const QString version = namespacedVersion(node, &present);
    if (present && version.startsWith(QStringLiteral("1."))) {
        route.version = version;
        route.stylesheets << QStringLiteral("XMI-1.2.xsl");
        return route;
    }
    const bool umlRoot = isUml2Namespace(uri) && (localName == u"Model" || localName == u"Package" || localName == u"Profile");
    // A UML 2 root outweighs an unrecognised version: "3.0" on a UML 2 Model goes on to the next
    // test, on another root it ends here without stylesheets.
    if (present && !isXmi2Version(version) && !umlRoot) {
        route.version = version;
        return route;
    }
    if (present || isXmi2Namespace(uri) || umlRoot) {
        route.version = present ? version : QStringLiteral("2");
        route.stylesheets << QStringLiteral("UML2-to-XMI12.xsl") << QStringLiteral("XMI-1.2.xsl");
        route.uml2 = true;
        return route;
    }
    // No version at all: read as XMI 1.2, as before.
    route.stylesheets << QStringLiteral("XMI-1.2.xsl");
    return route;
}

QStringList LayoutCompanions(const QString &modelPath)
{
    const QFileInfo model(modelPath);
    QStringList found;
    for (const char *suffix : {".notation", ".aird"}) {
        // Only the last suffix is dropped: "shop.v2.uml" is looked up as "shop.v2.notation" and
        // "shop.v2.aird".
        const QString path = model.dir().filePath(model.completeBaseName() + QLatin1String(suffix));
        if (path != model.filePath() && QFileInfo(path).isFile())
            found << path;
    }
    return found;
}

int RegisterXmiIds(XmlDocument &document)
{
    xmlDocPtr doc = document.raw();
    int registered = 0;
    ForEachElement(doc, [&](xmlNodePtr element) {
        for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next) {
            // Attributes the parser has already typed as ids, such as xml:id, are in the table and
            // are not counted again.
            if (!attribute->ns || !xmlStrEqual(attribute->name, BAD_CAST "id") || attribute->atype == XML_ATTRIBUTE_ID)
                continue;
            xmlChar *value = xmlNodeListGetString(doc, attribute->children, 1);
            // A repeated id stays with its first element, as a key's first match would.
            if (value && *value && !xmlGetID(doc, value) && xmlAddID(nullptr, doc, value, attribute))
                ++registered;
            // xmlAddID stores its own copy of the value, so this one is freed whether or not it
            // was registered.
            xmlFree(value);
        }
    });
    return registered;
}

int UnifyXmiNamespaces(XmlDocument &document)
{
    int changed = 0;
    ForEachElement(document.raw(), [&](xmlNodePtr element) {
        for (xmlNsPtr ns = element->nsDef; ns; ns = ns->next) {
            // Declarations that already carry the unified URI are passed over, so a second run
            // returns 0.
            if (!ns->href || xmlStrEqual(ns->href, BAD_CAST kUnifiedXmiNamespace)
                || !isXmi2Namespace(QString::fromUtf8(reinterpret_cast<const char *>(ns->href))))
                continue;
            // Declarations own their URI (the parser copies it), and every element and attribute
            // of the namespace points at the declaration: changing it here changes them all.
            xmlFree(const_cast<xmlChar *>(ns->href));
            ns->href = xmlStrdup(BAD_CAST kUnifiedXmiNamespace);
            ++changed;
        }
    });
    return changed;
}

void PrepareUml2Document(XmlDocument &document)
{
    // Registering ids asks only that an attribute has some namespace, not which, so renaming the
    // URIs first does not change which ids are found.
    UnifyXmiNamespaces(document);
    RegisterXmiIds(document);
}

} // namespace documents
