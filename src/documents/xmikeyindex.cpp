/*
 * Builds lookup tables for a stylesheet's xsl:key definitions in one pass over the document, where
 * libxslt would file one definition after the other. kDefinitions pairs the text of each known key
 * with a function that files an element under the values the key's XPath would give. The
 * constructor picks functions by the stylesheet's keys and fills one table per key name, which
 * find and hasKey then read. Ask servesKeysOf first, as the constructor passes over a key it does
 * not know. Tables hold views into attribute text, so the document must stay unchanged while the
 * index is in use.
 */
#include "documents/xmikeyindex.h"

#include "documents/elementwalk.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace documents {

namespace {

/// The values one element is filed under. A value is the text of an attribute of the document,
/// which lives as long as the index, or a string made for it and kept by the index.
class Values
{
public:
    explicit Values(std::deque<std::string> &made) : m_made(made) {}

    void add(std::string_view value) { m_values.push_back(value); }
    // The view points into the string just stored, so stored strings must not move. A deque leaves
    // its elements in place when it grows at the end; a vector would move them and leave the views
    // of short strings dangling.
    void addMade(std::string value) { m_values.push_back(m_made.emplace_back(std::move(value))); }
    void clear() { m_values.clear(); }
    const std::vector<std::string_view> &all() const { return m_values; }

private:
    std::deque<std::string> &m_made;
    std::vector<std::string_view> m_values;
};

bool hasLocalName(const xmlNode *node, const char *name)
{
    // Null is accepted and gives false, so callers can pass the result of parentElement straight
    // in without a check of their own.
    return node && node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

/// A name test without a prefix: the local name and no namespace.
bool isNamed(const xmlNode *node, const char *name)
{
    return hasLocalName(node, name) && !node->ns;
}

const xmlNode *parentElement(const xmlNode *node)
{
    // The root element's parent is the document node, which gives null here; that is what ends a
    // climb through the ancestors. The node itself must not be null.
    return node->parent && node->parent->type == XML_ELEMENT_NODE ? node->parent : nullptr;
}

/// The attribute without a namespace, as XPath's @name finds it.
const xmlAttr *attributeNode(const xmlNode *element, const char *name)
{
    for (const xmlAttr *attribute = element->properties; attribute; attribute = attribute->next) {
        if (!attribute->ns && std::strcmp(reinterpret_cast<const char *>(attribute->name), name) == 0)
            return attribute;
    }
    return nullptr;
}

/// The string value of an attribute: its text, entity references expanded.
std::string stringValue(const xmlAttr *attribute)
{
    const xmlNode *text = attribute->children;
    if (!text)
        return std::string();
    if (!text->next && text->type == XML_TEXT_NODE)
        return reinterpret_cast<const char *>(text->content);
    // Reached when the value is in several pieces, such as text around an entity reference. The
    // returned buffer belongs to the caller, hence the xmlFree after the copy.
    xmlChar *content = xmlNodeGetContent(reinterpret_cast<const xmlNode *>(attribute));
    std::string value = content ? reinterpret_cast<const char *>(content) : "";
    xmlFree(content);
    return value;
}

/// Appends @name's value when the element has the attribute; an attribute of one piece of text
/// (nearly all of them) is filed under its text as it stands in the document.
void addAttribute(const xmlNode *element, const char *name, Values &values)
{
    const xmlAttr *attribute = attributeNode(element, name);
    if (!attribute)
        return;
    const xmlNode *text = attribute->children;
    if (text && !text->next && text->type == XML_TEXT_NODE && text->content)
        values.add(reinterpret_cast<const char *>(text->content));
    else
        values.addMade(stringValue(attribute));
}

/// @name's value, or "" without the attribute (a node-set argument of concat()).
std::string attributeOrEmpty(const xmlNode *element, const char *name)
{
    const xmlAttr *attribute = element ? attributeNode(element, name) : nullptr;
    return attribute ? stringValue(attribute) : std::string();
}

template<typename Visit>
void forEachChildElement(const xmlNode *element, Visit visit)
{
    for (const xmlNode *child = element->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            visit(child);
    }
}

// Does the work of contains(list, concat('|', local-name(), '|')) without building a string. A hit
// counts only with a bar on both sides: "Link" is found at position 1 of "|LinkEnd|", but an "E"
// follows, so the search goes on from position 2. The list must therefore begin and end with a
// bar, or its first or last name is never matched.
bool inList(const char *list, const xmlNode *element)
{
    const std::string_view bars(list);
    const std::string_view name(reinterpret_cast<const char *>(element->name));
    for (std::size_t at = bars.find(name); at != std::string_view::npos; at = bars.find(name, at + 1)) {
        if (at > 0 && bars[at - 1] == '|' && at + name.size() < bars.size() && bars[at + name.size()] == '|')
            return true;
    }
    return false;
}

// Starts at the parent, so the element itself is never the answer. Climbing from the inside out
// gives the same node as XPath's ancestor::...[1].
template<typename Test>
const xmlNode *nearestAncestor(const xmlNode *element, Test test)
{
    for (const xmlNode *ancestor = parentElement(element); ancestor; ancestor = parentElement(ancestor)) {
        if (test(ancestor))
            return ancestor;
    }
    return nullptr;
}

const xmlNode *nearestDiagram(const xmlNode *element)
{
    return nearestAncestor(element, [](const xmlNode *node) { return hasLocalName(node, "Diagram"); });
}

// ---------------------------------------------------------------- the key definitions

void fileModelElementById(const xmlNode *element, Values &values)
{
    // The names here repeat those in the match text of the "id" entry in kDefinitions. Change both
    // together, or the table will differ from what the stylesheet's key means.
    if (!attributeNode(element, "xmi.id") || attributeNode(element, "x") || attributeNode(element, "widgetaid")
        || inList("|AssociationEnd|AssociationEndRole|LinkEnd|Multiplicity|MultiplicityRange|Parameter|TaggedValue"
                  "|Expression|BooleanExpression|ProcedureExpression|ActionExpression|Method|",
                  element))
        return;
    addAttribute(element, "xmi.id", values);
}

// Files an element under the id of whatever it refers to, so that the referrers of a given id can
// be looked up. The ids may stand in its own attributes or up to four levels below. In Association
// / Association.connection / AssociationEnd / AssociationEnd.participant / Class, the Class is the
// fourth level and its xmi.idref is taken. Nothing is taken from attributes of the third level,
// because the key's use expression names none there.
void fileReferrerByReferences(const xmlNode *element, Values &values)
{
    if (!attributeNode(element, "xmi.id")
        || !inList("|Association|AssociationRole|Link|AssociationClass|Generalization|Dependency|Abstraction|Usage"
                   "|Permission|Binding|Include|Extend|Transition|Comment|EANoteLink|Diagram|mdElement"
                   "|Uml1SemanticModelBridge|Message|",
                   element))
        return;
    for (const char *name : {"child", "parent", "subtype", "supertype", "client", "supplier", "base", "addition",
                             "extension", "source", "target", "annotatedElement", "owner", "sender", "receiver"})
        addAttribute(element, name, values);
    forEachChildElement(element, [&](const xmlNode *child) {
        addAttribute(child, "xmi.idref", values);
        forEachChildElement(child, [&](const xmlNode *grandchild) {
            for (const char *name : {"xmi.idref", "type", "participant", "instance"})
                addAttribute(grandchild, name, values);
            forEachChildElement(grandchild, [&](const xmlNode *third) {
                // Below a participant the xmi.id counts as a reference too; below other
                // third-level elements it does not.
                const bool participant = hasLocalName(third, "AssociationEnd.participant");
                forEachChildElement(third, [&](const xmlNode *fourth) {
                    addAttribute(fourth, "xmi.idref", values);
                    if (participant)
                        addAttribute(fourth, "xmi.id", values);
                });
            });
        });
    });
}

bool isXmiContentView(const xmlNode *element)
{
    const xmlNode *parent = parentElement(element);
    const xmlNode *grandparent = parent ? parentElement(parent) : nullptr;
    return attributeNode(element, "subject") && grandparent && isNamed(parentElement(grandparent), "XMI.content");
}

bool isPgmlGroup(const xmlNode *element)
{
    return isNamed(element, "group") && isNamed(parentElement(element), "pgml") && attributeNode(element, "href");
}

void fileViewBySubject(const xmlNode *element, Values &values)
{
    if (isXmiContentView(element))
        addAttribute(element, "subject", values);
}

void filePgmlGroupByElement(const xmlNode *element, Values &values)
{
    if (isPgmlGroup(element))
        addAttribute(element, "href", values);
}

void fileDiagramByOwner(const xmlNode *element, Values &values)
{
    const xmlNode *diagrams = parentElement(element);
    // The order of the tests matters: parentElement(diagrams) reads through its argument, and the
    // test before it has by then ruled out a null one.
    if (!isNamed(element, "diagram") || !isNamed(diagrams, "diagrams") || !isNamed(parentElement(diagrams), "XMI.extension"))
        return;
    // Without an ancestor that has an id the XPath selects nothing, so the diagram is not filed at
    // all, not even under an empty value.
    if (const xmlNode *owner = nearestAncestor(element, [](const xmlNode *node) { return attributeNode(node, "xmi.id"); }))
        addAttribute(owner, "xmi.id", values);
}

void filePgmlByOwner(const xmlNode *element, Values &values)
{
    if (!isNamed(element, "pgml"))
        return;
    const std::string description = attributeOrEmpty(element, "description");
    const std::size_t bar = description.find('|');
    // Follows substring-after: "a|b|c" is filed under "b|c", cut at the first bar. Without a bar
    // the function returns an empty string, which is still a value, so the element is filed under
    // "" instead of being left out.
    values.addMade(bar == std::string::npos ? std::string() : description.substr(bar + 1));
}

void fileUmbrelloWidget(const xmlNode *element, Values &values)
{
    const xmlNode *parent = parentElement(element);
    if (!isNamed(parent, "widgets") && !isNamed(parent, "messages") && !isNamed(parent, "associations"))
        return;
    // One element can be filed under up to four values, so a lookup by an id finds the widget that
    // has it as well as the lines that have it at one of their ends. Attributes that are absent
    // add nothing.
    for (const char *name : {"xmi.id", "localid", "widgetaid", "widgetbid"})
        addAttribute(element, name, values);
}

std::string inDiagram(const std::string &diagram, const std::string &element)
{
    // Must give the same text as the concat() calls in the "viewIn" definitions: diagram "d1" and
    // element "c7" make "d1", a line feed, "c7". With no diagram found the first part is empty and
    // the line feed stays, as concat() turns an empty node-set into an empty string.
    return diagram + '\n' + element;
}

void fileUmbrelloViewIn(const xmlNode *element, Values &values)
{
    const xmlNode *parent = parentElement(element);
    if (!attributeNode(element, "xmi.id")
        || !((isNamed(parent, "widgets") && !hasLocalName(element, "objectwidget")) || isNamed(parent, "associations")))
        return;
    // May be null when no diagram encloses the element; attributeOrEmpty accepts that and gives an
    // empty first part.
    const xmlNode *diagram = nearestAncestor(element, [](const xmlNode *node) { return isNamed(node, "diagram"); });
    values.addMade(inDiagram(attributeOrEmpty(diagram, "xmi.id"), attributeOrEmpty(element, "xmi.id")));
}

void fileXmiContentViewIn(const xmlNode *element, Values &values)
{
    if (isXmiContentView(element))
        values.addMade(inDiagram(attributeOrEmpty(nearestDiagram(element), "xmi.id"), attributeOrEmpty(element, "subject")));
}

void filePgmlViewIn(const xmlNode *element, Values &values)
{
    if (!isPgmlGroup(element))
        return;
    // Reproduces count(../preceding-sibling::pgml) + 1. A group in the third pgml has two before
    // its parent, so it is filed under "pgml-3", a line feed and its href. Text and elements of
    // other names among the siblings do not count. isPgmlGroup has already made sure that the
    // parent exists.
    int number = 1;
    for (const xmlNode *sibling = parentElement(element)->prev; sibling; sibling = sibling->prev)
        number += isNamed(sibling, "pgml") ? 1 : 0;
    values.addMade(inDiagram("pgml-" + std::to_string(number), attributeOrEmpty(element, "href")));
}

void fileMagicDrawViewIn(const xmlNode *element, Values &values)
{
    if (!isNamed(element, "mdElement") || !attributeNode(element, "xmi.id"))
        return;
    // Two facts are kept apart. The match pattern asks only for an elementID child, while the
    // value needs an xmi.idref on one. An element whose elementID children carry no xmi.idref is
    // therefore still filed, with an empty second part.
    bool hasElementId = false;
    std::string shown;
    bool found = false;
    forEachChildElement(element, [&](const xmlNode *child) {
        if (!isNamed(child, "elementID"))
            return;
        hasElementId = true;
        // concat() takes the string value of the first node in document order when given several,
        // so later references are ignored.
        if (!found && attributeNode(child, "xmi.idref")) {
            shown = attributeOrEmpty(child, "xmi.idref");
            found = true;
        }
    });
    if (!hasElementId)
        return;
    const xmlNode *diagram = nearestAncestor(element, [](const xmlNode *node) {
        return isNamed(node, "mdElement") && isNamed(parentElement(node), "mdOwnedDiagrams");
    });
    values.addMade(inDiagram(attributeOrEmpty(diagram, "xmi.id"), shown));
}

// Follows GraphElement.semanticModel / Uml1SemanticModelBridge / * / *[@xmi.idref] downwards and
// keeps the first reference met. A return inside a lambda leaves only that one call, so the
// remaining children are still visited and "found" keeps them from replacing the first answer. A
// semantic model without a reference is filed with an empty second part, since the pattern asks
// only for the child.
void fileInterchangeViewIn(const xmlNode *element, Values &values)
{
    if (!attributeNode(element, "xmi.id"))
        return;
    bool semantic = false;
    std::string shown;
    bool found = false;
    forEachChildElement(element, [&](const xmlNode *model) {
        if (!hasLocalName(model, "GraphElement.semanticModel"))
            return;
        semantic = true;
        forEachChildElement(model, [&](const xmlNode *bridge) {
            if (!hasLocalName(bridge, "Uml1SemanticModelBridge"))
                return;
            forEachChildElement(bridge, [&](const xmlNode *property) {
                forEachChildElement(property, [&](const xmlNode *reference) {
                    if (!found && attributeNode(reference, "xmi.idref")) {
                        shown = attributeOrEmpty(reference, "xmi.idref");
                        found = true;
                    }
                });
            });
        });
    });
    if (semantic)
        values.addMade(inDiagram(attributeOrEmpty(nearestDiagram(element), "xmi.id"), shown));
}

// ---------------------------------------------------------------- the UML 2 first step and the relationship step

/// A child of the root element (the pattern /*/*).
bool isTopLevel(const xmlNode *element)
{
    const xmlNode *root = parentElement(element);
    return root && root->parent && root->parent->type == XML_DOCUMENT_NODE;
}

void fileStereotypeApplication(const xmlNode *element, Values &values)
{
    if (!isTopLevel(element))
        return;
    // @*[starts-with(local-name(), 'base_')]: in any namespace, in the order written
    for (const xmlAttr *attribute = element->properties; attribute; attribute = attribute->next) {
        // attribute->name holds the local name without its prefix, so "base_Class" is recognised
        // whatever namespace it is in. An application with several such attributes is filed under
        // each value.
        if (std::strncmp(reinterpret_cast<const char *>(attribute->name), "base_", 5) == 0)
            values.addMade(stringValue(attribute));
    }
}

void fileSiriusElement(const xmlNode *element, Values &values)
{
    if (!isNamed(element, "ownedDiagramElements") && !isNamed(element, "ownedElements") && !isNamed(element, "ownedBorderedNodes"))
        return;
    // The pattern's other condition, @uid, needs no test: without that attribute addAttribute adds
    // nothing and the element is not filed.
    bool target = false;
    forEachChildElement(element, [&](const xmlNode *child) { target = target || isNamed(child, "target"); });
    if (target)
        addAttribute(element, "uid", values);
}

bool isRelationshipNode(const xmlNode *element)
{
    return isNamed(element, "node") && attributeOrEmpty(element, "relationshipNode") == "true";
}

void fileRelationshipNodeOrEnd(const xmlNode *element, Values &values)
{
    // A connectionEnd counts only directly below a relationship node. The name is tested first, so
    // isRelationshipNode sees a null parent only for a connectionEnd at the root, and isNamed
    // turns that down.
    if (isRelationshipNode(element) || (isNamed(element, "connectionEnd") && isRelationshipNode(parentElement(element))))
        addAttribute(element, "id", values);
}

// One key definition and the code that stands in for it. name, match and use identify the xsl:key
// by its text; file must give exactly the values that use selects for an element that match
// accepts, and none for other elements. If a stylesheet's key changes, the text here no longer
// fits and the definition is not recognised, so the text and the function have to be changed
// together.
struct KeyDefinition {
    const char *name;
    const char *match;
    const char *use;
    void (*file)(const xmlNode *element, Values &values);
};

// The definitions exactly as the stylesheets write them (runs of spaces count as one).
const KeyDefinition kDefinitions[] = {
    {"id",
     "*[@xmi.id][not(@x)][not(@widgetaid)][not(contains('|AssociationEnd|AssociationEndRole|LinkEnd|Multiplicity|"
     "MultiplicityRange|Parameter|TaggedValue|Expression|BooleanExpression|ProcedureExpression|ActionExpression|Method|', "
     "concat('|', local-name(), '|')))]",
     "@xmi.id", fileModelElementById},
    {"refs",
     "*[@xmi.id][contains('|Association|AssociationRole|Link|AssociationClass|Generalization|Dependency|Abstraction|Usage|"
     "Permission|Binding|Include|Extend|Transition|Comment|EANoteLink|Diagram|mdElement|Uml1SemanticModelBridge|Message|', "
     "concat('|', local-name(), '|'))]",
     "@child | @parent | @subtype | @supertype | @client | @supplier | @base | @addition | @extension | @source | @target "
     "| @annotatedElement | @owner | @sender | @receiver | */@xmi.idref | */*/@xmi.idref | */*/@type | */*/@participant "
     "| */*/@instance | */*/*/*/@xmi.idref | */*/*[local-name()='AssociationEnd.participant']/*/@xmi.id",
     fileReferrerByReferences},
    {"viewsByElement", "XMI.content/*/*/*[@subject]", "@subject", fileViewBySubject},
    {"viewsByElement", "pgml/group[@href]", "@href", filePgmlGroupByElement},
    {"diagramsByOwner", "XMI.extension/diagrams/diagram", "ancestor::*[@xmi.id][1]/@xmi.id", fileDiagramByOwner},
    {"diagramsByOwner", "pgml", "substring-after(@description, '|')", filePgmlByOwner},
    {"umbrello", "widgets/* | messages/* | associations/*", "@xmi.id | @localid | @widgetaid | @widgetbid",
     fileUmbrelloWidget},
    {"viewIn", "widgets/*[@xmi.id][local-name() != 'objectwidget'] | associations/*[@xmi.id]",
     "concat(ancestor::diagram[1]/@xmi.id, '\n', @xmi.id)", fileUmbrelloViewIn},
    {"viewIn", "XMI.content/*/*/*[@subject]", "concat(ancestor::*[local-name() = 'Diagram'][1]/@xmi.id, '\n', @subject)",
     fileXmiContentViewIn},
    {"viewIn", "pgml/group[@href]", "concat('pgml-', count(../preceding-sibling::pgml) + 1, '\n', @href)", filePgmlViewIn},
    {"viewIn", "mdElement[@xmi.id][elementID]",
     "concat(ancestor::mdElement[parent::mdOwnedDiagrams][1]/@xmi.id, '\n', elementID/@xmi.idref)", fileMagicDrawViewIn},
    {"viewIn", "*[@xmi.id][*[local-name() = 'GraphElement.semanticModel']]",
     "concat(ancestor::*[local-name() = 'Diagram'][1]/@xmi.id, '\n', *[local-name() = "
     "'GraphElement.semanticModel']/*[local-name() = 'Uml1SemanticModelBridge']/*/*/@xmi.idref)",
     fileInterchangeViewIn},
    // UML2-to-XMI12.xsl and its parts
    {"applied", "/*/*", "@*[starts-with(local-name(), 'base_')]", fileStereotypeApplication},
    {"sirius", "ownedDiagramElements[@uid][target] | ownedElements[@uid][target] | ownedBorderedNodes[@uid][target]", "@uid",
     fileSiriusElement},
    // XMI2.xsl
    {"removed", "node[@relationshipNode = 'true'] | node[@relationshipNode = 'true']/connectionEnd", "@id",
     fileRelationshipNodeOrEnd},
};

/// Attribute values have their line breaks turned into spaces by the parser (a line feed written
/// as a character reference stays one), so runs of spaces are the only layout to ignore.
std::string withSingleSpaces(const char *text)
{
    // Leading and trailing spaces go and inner runs shrink to one: "  a  | b " becomes "a | b".
    // Null is treated as empty text. Line feeds are kept, because the "viewIn" definitions use one
    // as separator. Spaces inside quoted XPath strings shrink as well, on both sides of the
    // comparison.
    std::string result;
    for (const char *at = text ? text : ""; *at; ++at) {
        if (*at == ' ' && (result.empty() || result.back() == ' '))
            continue;
        result += *at;
    }
    while (!result.empty() && result.back() == ' ')
        result.pop_back();
    return result;
}

// Compares text, not meaning: an equivalent XPath written differently is unknown and gives null.
// Name, match and use must all agree, since names such as "viewIn" have several entries that
// differ in the other two. A key name in a namespace is turned down, as the table holds plain
// names only.
const KeyDefinition *knownDefinition(const xsltKeyDef *key)
{
    if (key->nameURI)
        return nullptr;
    const std::string match = withSingleSpaces(reinterpret_cast<const char *>(key->match));
    const std::string use = withSingleSpaces(reinterpret_cast<const char *>(key->use));
    for (const KeyDefinition &definition : kDefinitions) {
        if (std::strcmp(definition.name, reinterpret_cast<const char *>(key->name)) == 0
            && match == withSingleSpaces(definition.match) && use == withSingleSpaces(definition.use))
            return &definition;
    }
    return nullptr;
}

const xsltKeyDef *firstKey(xsltStylesheetPtr stylesheet)
{
    return stylesheet ? static_cast<const xsltKeyDef *>(stylesheet->keys) : nullptr;
}

} // namespace

bool XmiKeyIndex::servesKeysOf(xsltStylesheetPtr stylesheet)
{
    // Keys of imported stylesheets would be filed by libxslt after these.
    if (!firstKey(stylesheet) || stylesheet->imports)
        return false;
    // All or nothing: a single unknown key gives false, because the index would lack that key's
    // nodes. A stylesheet without keys has already been turned down above.
    for (const xsltKeyDef *key = firstKey(stylesheet); key; key = key->next) {
        if (!knownDefinition(key))
            return false;
    }
    return true;
}

XmiKeyIndex::XmiKeyIndex(xmlDocPtr document, xsltStylesheetPtr stylesheet)
{
    struct Filing {
        const KeyDefinition *definition;
        Table *table;
        bool sharedName; // a later definition of a name already defined
    };
    std::vector<Filing> filings;
    for (const xsltKeyDef *key = firstKey(stylesheet); key; key = key->next) {
        const KeyDefinition *definition = knownDefinition(key);
        if (!definition)
            continue;
        // The first definition of a name creates its table and later ones get the same table with
        // "added" false. The pointer stored below is used after further names have been added, so
        // m_tables must be a map that keeps its entries in place.
        const auto [table, added] = m_tables.try_emplace(definition->name);
        filings.push_back({definition, &table->second, !added});
    }

    // libxslt files one definition after the other, each in document order: a name defined twice
    // lists the nodes of its first definition before those of its second.
    std::vector<std::vector<std::pair<std::string_view, xmlNodePtr>>> later(filings.size());
    Values values(m_madeValues);
    ForEachElement(document, [&](xmlNodePtr element) {
        for (std::size_t index = 0; index < filings.size(); ++index) {
            // values is reused from element to element and from definition to definition; without
            // this the previous values would be filed again for this element.
            values.clear();
            filings[index].definition->file(element, values);
            for (const std::string_view value : values.all()) {
                if (filings[index].sharedName) {
                    later[index].emplace_back(value, element);
                    continue;
                }
                std::vector<xmlNodePtr> &nodes = (*filings[index].table)[value];
                // An element can give the same value twice, such as an association with both ends
                // on one class, but a key lists a node once per value. Looking at the last entry
                // is enough: in this pass a table is filled by a single definition, and elements
                // come one at a time, so a repeat is always at the end.
                if (nodes.empty() || nodes.back() != element)
                    nodes.push_back(element);
            }
        }
    });
    for (std::size_t index = 0; index < filings.size(); ++index) {
        for (const auto &[value, node] : later[index]) {
            std::vector<xmlNodePtr> &nodes = (*filings[index].table)[value];
            // Here the whole list is searched, because a node may already have been filed under
            // this value by an earlier definition of the same name and can stand anywhere in it.
            // The node then keeps its earlier place.
            if (std::find(nodes.begin(), nodes.end(), node) == nodes.end())
                nodes.push_back(node);
        }
    }
}

const XmiKeyIndex::Table *XmiKeyIndex::table(std::string_view name) const
{
    const auto found = m_tables.find(name);
    return found == m_tables.end() ? nullptr : &found->second;
}

bool XmiKeyIndex::hasKey(std::string_view name) const
{
    return table(name) != nullptr;
}

// Null has two causes: no table for this key name, or no element filed under the value. hasKey
// tells them apart. A list that is returned belongs to the index and is never empty, as an entry
// is made only when a node is put into it.
const std::vector<xmlNodePtr> *XmiKeyIndex::find(std::string_view name, std::string_view value) const
{
    const Table *keys = table(name);
    if (!keys)
        return nullptr;
    const auto found = keys->find(value);
    return found == keys->end() ? nullptr : &found->second;
}

std::size_t XmiKeyIndex::valueCount(std::string_view name) const
{
    const Table *keys = table(name);
    return keys ? keys->size() : 0;
}

} // namespace documents
