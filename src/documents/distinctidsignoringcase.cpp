#include "documents/distinctidsignoringcase.h"

#include "model/keyedlist.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace documents {

namespace {

bool named(const xmlNode *element, const char *name)
{
    return element->ns == nullptr && xmlStrEqual(element->name, reinterpret_cast<const xmlChar *>(name));
}

bool holdsId(const xmlNode *element)
{
    return named(element, "node") || named(element, "connectionEnd");
}

// The attribute of this element that names an id of the document, or null.
const char *referenceAttribute(const xmlNode *element)
{
    // "direct" is the connection a relationship node stands for, kept beside it in that form.
    if (named(element, "connection") || named(element, "connectionEnd") || named(element, "direct"))
        return "href";
    if (named(element, "bookmark"))
        return "target";
    return nullptr;
}

// The element's attribute of that name without a namespace; null when it has none.
const xmlAttr *attributeOf(const xmlNode *element, const char *name)
{
    return xmlHasNsProp(element, reinterpret_cast<const xmlChar *>(name), nullptr);
}

QString valueOf(const xmlAttr *attribute)
{
    xmlChar *value = xmlNodeGetContent(reinterpret_cast<const xmlNode *>(attribute));
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

// Calls visit on `root` and every element under it, in document order.
template <typename Visit>
void forEachElement(xmlNode *root, Visit visit)
{
    for (xmlNode *at = root; at;) {
        if (at->type == XML_ELEMENT_NODE)
            visit(at);
        if (at->type == XML_ELEMENT_NODE && at->children) {
            at = at->children;
            continue;
        }
        while (at && at != root && !at->next)
            at = at->parent;
        at = at && at != root ? at->next : nullptr;
    }
}

} // namespace

int DistinctIdsIgnoringCase(xmlDoc *document)
{
    xmlNode *root = document ? xmlDocGetRootElement(document) : nullptr;
    if (!root)
        return 0;

    // The first spelling of each id, case aside, keeps it.
    QHash<QString, QString> firstSpelling; // folded id -> the spelling met first
    QList<QString> later;                   // the other spellings, in document order
    QSet<QString> laterSet;
    forEachElement(root, [&](const xmlNode *element) {
        if (!holdsId(element))
            return;
        const xmlAttr *attribute = attributeOf(element, "id");
        if (!attribute)
            return;
        const QString id = valueOf(attribute);
        if (id.isEmpty())
            return;
        const auto first = firstSpelling.constFind(model::foldKey(id));
        if (first == firstSpelling.cend())
            firstSpelling.insert(model::foldKey(id), id);
        else if (*first != id && !laterSet.contains(id)) {
            laterSet.insert(id);
            later.push_back(id);
        }
    });
    if (later.isEmpty())
        return 0;

    QHash<QString, QString> renamed;
    for (const QString &id : std::as_const(later)) {
        for (int number = 2;; ++number) {
            const QString candidate = id + u'~' + QString::number(number);
            const QString folded = model::foldKey(candidate);
            if (!firstSpelling.contains(folded)) {
                firstSpelling.insert(folded, candidate);
                renamed.insert(id, candidate);
                break;
            }
        }
    }

    const auto follow = [&renamed](xmlNode *element, const char *name) {
        const xmlAttr *attribute = attributeOf(element, name);
        if (!attribute)
            return;
        const auto to = renamed.constFind(valueOf(attribute));
        if (to != renamed.cend())
            xmlSetProp(element, reinterpret_cast<const xmlChar *>(name),
                       reinterpret_cast<const xmlChar *>(to->toUtf8().constData()));
    };
    forEachElement(root, [&](xmlNode *element) {
        if (holdsId(element))
            follow(element, "id");
        if (const char *reference = referenceAttribute(element))
            follow(element, reference);
    });
    return int(renamed.size());
}

} // namespace documents
