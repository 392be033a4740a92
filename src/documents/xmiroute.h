#pragma once

#include "documents/xmldocument.h"
#include "documents/xmlnode.h"

#include <QString>
#include <QStringList>

namespace documents {

/// How an XMI file is turned into a diagram document with relationship nodes: the stylesheets of
/// the first stage, in order. XMI 1.0 and UML 2 files are first rewritten as XMI 1.2, so that one
/// conversion serves every version.
struct XmiRoute {
    /// Empty when the version cannot be read.
    QStringList stylesheets;
    /// The version as the file announces it, for messages.
    QString version;
    /// A UML 2 file, whose diagrams may be kept in a layout file beside it.
    bool uml2 = false;
};

/// Picks the route by the root element: "xmi.version" 1.0, 1.1 or 1.2 (or none, read as 1.2) on an
/// XMI 1.x root, PlantUML's XMI 1.1 through its own first step; an XMI 2 version or namespace, or a
/// UML 2 model or package as the root, for UML 2.
XmiRoute ChooseXmiRoute(const XmlNode &root);

/// The layout files a UML 2 tool keeps beside its model ("model.uml" beside "model.notation" or
/// "model.aird"), those of them that exist.
QStringList LayoutCompanions(const QString &modelPath);

/// Makes every element's XMI 2 id (an "id" attribute in any namespace) an id of `document`, so
/// that XPath's id() finds the element through the parser's table: a stylesheet key over every
/// element costs more than the parse itself on large models. The first element with a given id
/// keeps it. Returns how many ids were registered.
int RegisterXmiIds(XmlDocument &document);

/// The namespace URI every XMI 2 namespace of a UML 2 file is given before its conversion.
inline constexpr const char *kUnifiedXmiNamespace = "http://www.omg.org/XMI";

/// Gives every XMI 2 namespace declared in `document` (each XMI version has a URI of its own) the
/// URI of XMI 2.0, so that the UML 2 stylesheets name XMI's attributes xmi:id, xmi:type and
/// xmi:idref: a name test costs a fraction of comparing the local name of every attribute.
/// Returns how many declarations changed.
int UnifyXmiNamespaces(XmlDocument &document);

/// What a UML 2 file needs before UML2-to-XMI12.xsl: its XMI namespaces unified, then its ids
/// registered.
void PrepareUml2Document(XmlDocument &document);

} // namespace documents
