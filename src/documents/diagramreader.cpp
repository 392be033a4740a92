#include "diagramreader.h"

#include "stringcache.h"

#include <libxml/dict.h>

#include <QSet>

#include <algorithm>
#include <deque>
#include <iterator>

namespace documents {

using model::CAttribute;
using model::CConnection;
using model::CConnectionEnd;
using model::CExit;
using model::CNode;

namespace {

const QString &associationText()
{
    static const QString text = QStringLiteral("Association");
    return text;
}

// Element and attribute names as the document's dictionary holds them. libxml2 interns
// every name it parses or creates in that dictionary, so a name is matched by comparing
// one pointer; a document without a dictionary is matched by comparing text.
class Names
{
    xmlDictPtr m_dictionary; // first: the names below are looked up in it

public:
    explicit Names(const xmlDoc *document)
        : m_dictionary(document ? document->dict : nullptr)
    {
    }

    const xmlChar *get(const char *name) const
    {
        const auto *text = reinterpret_cast<const xmlChar *>(name);
        // Looked up, not just found: a document still being parsed has not met every name yet.
        return m_dictionary ? xmlDictLookup(m_dictionary, text, -1) : text;
    }
    bool match(const xmlChar *actual, const xmlChar *wanted) const
    {
        return m_dictionary ? actual == wanted : (wanted && xmlStrEqual(actual, wanted));
    }

    // Elements.
    const xmlChar *node = get("node"), *note = get("note"), *br = get("br"), *attribute = get("attribute"),
                  *parameter = get("parameter"), *polyline = get("polyline"), *point = get("point"),
                  *connection = get("connection"), *connectionEnd = get("connectionEnd"), *location = get("location");
    // Attributes.
    const xmlChar *id = get("id"), *name = get("name"), *type = get("type"), *isStartingPoint = get("isStartingPoint"),
                  *number = get("number"), *value = get("value"), *visibility = get("visibility"), *kind = get("kind"),
                  *x = get("x"), *y = get("y"), *href = get("href"), *relationship = get("relationship"),
                  *multiplicity = get("multiplicity"), *direction = get("direction"), *aggregation = get("aggregation"),
                  *navigable = get("navigable");
};

} // namespace

class Reader
{
public:
    Reader(const xmlDoc *document, model::DiagramState &state, model::IdSource &ids)
        : m_names(document), m_state(state), m_ids(ids)
    {
    }

    bool enterNode(const xmlNode *element);
    CNode *finishNode(const xmlNode *element);
    CNode *readNode(const xmlNode *element);
    CAttribute readAttribute(const xmlNode *element);
    int countNodes(const xmlNode *element) const;
    NodeTreeReader::Role roleOf(const xmlNode *element) const;

private:
    // Unprefixed elements only, as the program's own documents write them.
    bool is(const xmlNode *element, const xmlChar *name) const
    {
        return m_names.match(element->name, name) && (!element->ns || !element->ns->prefix);
    }
    QByteArrayView value(const xmlNode *element, const xmlChar *name, bool *present = nullptr);
    QString text(const xmlNode *element, const xmlChar *name) { return QString::fromUtf8(value(element, name)); }
    QString shared(const xmlNode *element, const xmlChar *name) { return m_cache.get(value(element, name)); }
    QString targetId(const xmlNode *element);
    QString connectionId(const CNode &node, const QString &target);
    bool idTaken(const QString &id) const;
    void readNote(const xmlNode *note, QString &annotation);
    void readPolyline(const xmlNode *polyline, CNode &node);
    void readLocation(const xmlNode *element, CNode &node);
    void readConnectionEnd(const xmlNode *element, CNode &node);
    void readConnection(const xmlNode *element, CNode &node);

    // One "node" element being read: the node, made when the element is entered, and what its
    // children give, gathered during one walk over them and then moved into lists allocated once
    // at their final size. Child nodes arrive as they are finished.
    struct Level {
        std::unique_ptr<CNode> node;
        std::vector<CNode *> children;
        std::vector<CAttribute> attributes;
        std::vector<const xmlNode *> ends;
        std::vector<const xmlNode *> connections;
    };

    const Names m_names;
    model::DiagramState &m_state;
    model::IdSource &m_ids;
    StringCache m_cache;
    QByteArray m_scratch;
    std::deque<Level> m_levels; // one per depth; a deque keeps references valid as it grows
    size_t m_depth = 0;
    std::vector<model::CParameter> m_parameters;
    QSet<model::FoldedKey> m_openIds; // the ids of the nodes being read: this one and its ancestors
    QSet<model::FoldedKey> m_endIds;  // the ids of the ends read, as views of the ends' own ids
};

namespace {

const xmlNode *firstElement(const xmlNode *node)
{
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

} // namespace

#define FOR_EACH_CHILD_ELEMENT(child, parent) \
    for (const xmlNode *child = firstElement((parent)->children); child; child = firstElement(child->next))

QByteArrayView Reader::value(const xmlNode *element, const xmlChar *name, bool *present)
{
    for (const xmlAttr *attribute = element->properties; attribute; attribute = attribute->next) {
        if (!m_names.match(attribute->name, name) || attribute->ns)
            continue;
        if (present)
            *present = true;
        const xmlNode *first = attribute->children;
        if (!first)
            return QByteArrayView("");
        if (!first->next && first->type == XML_TEXT_NODE)
            return QByteArrayView(reinterpret_cast<const char *>(first->content ? first->content : BAD_CAST ""));
        m_scratch.clear();
        for (const xmlNode *part = first; part; part = part->next) {
            if (part->type == XML_TEXT_NODE && part->content)
                m_scratch.append(reinterpret_cast<const char *>(part->content));
        }
        return QByteArrayView(m_scratch);
    }
    if (present)
        *present = false;
    return QByteArrayView();
}

NodeTreeReader::Role Reader::roleOf(const xmlNode *element) const
{
    if (is(element, m_names.node))
        return NodeTreeReader::Role::Node;
    for (const xmlChar *name : {m_names.attribute, m_names.connection, m_names.connectionEnd, m_names.location,
                                m_names.note, m_names.polyline}) {
        if (is(element, name))
            return NodeTreeReader::Role::Content;
    }
    return NodeTreeReader::Role::Other;
}

// What the element's own attributes give is read as it is entered; its children once it is
// complete. A tree is walked the same way, so a document gives the same nodes whether it is
// read while it is parsed or afterwards.
bool Reader::enterNode(const xmlNode *element)
{
    // The first node of an id in reading order wins: a later one, with everything under it,
    // is left out of the tree and the registries alike, so that the two always hold the same
    // nodes.
    QString id = text(element, m_names.id);
    if (idTaken(id))
        return false;

    if (m_depth == m_levels.size())
        m_levels.emplace_back();
    Level &level = m_levels[m_depth++];
    level.children.clear();
    level.attributes.clear();
    level.ends.clear();
    level.connections.clear();
    level.node = std::make_unique<CNode>();
    CNode *node = level.node.get();
    node->setId(std::move(id));
    if (!node->id().isEmpty())
        m_openIds.insert(model::FoldedKey(node->id()));
    const QString name = text(element, m_names.name);
    node->setNodeName(name);
    if (!name.isEmpty())
        node->setHasExplicitName(true);
    node->setNodeType(shared(element, m_names.type));
    if (node->nodeType() == associationText())
        node->setIsAssociation(true);
    bool present = false;
    value(element, m_names.isStartingPoint, &present);
    if (present)
        node->isStartingPoint = true;
    const QByteArrayView number = value(element, m_names.number, &present);
    if (present && !number.isEmpty()) {
        if (const auto parsed = ParseWholeNumber(number))
            node->setNumber(*parsed);
    }
    return true;
}

CNode *Reader::finishNode(const xmlNode *element)
{
    Level &level = m_levels[m_depth - 1];
    CNode *node = level.node.get();

    // One walk over the children but the nodes, which are read already. Connections wait, so
    // that ids are drawn in the same order as reading each kind in turn would draw them.
    QString annotation;
    FOR_EACH_CHILD_ELEMENT(child, element) {
        if (is(child, m_names.attribute)) {
            level.attributes.push_back(readAttribute(child));
        } else if (is(child, m_names.connection)) {
            level.connections.push_back(child);
        } else if (is(child, m_names.connectionEnd)) {
            level.ends.push_back(child);
        } else if (is(child, m_names.location)) {
            readLocation(child, *node);
        } else if (is(child, m_names.note)) {
            readNote(child, annotation);
        } else if (is(child, m_names.polyline)) {
            readPolyline(child, *node);
        }
    }
    node->childNodes().reserve(int(level.children.size()));
    for (CNode *child : level.children) {
        child->setParent(node);
        node->childNodes().add(child, child->id());
    }
    node->attributes().reserve(level.attributes.size());
    std::move(level.attributes.begin(), level.attributes.end(), std::back_inserter(node->attributes()));
    node->reserveLinks(int(level.connections.size()), int(level.ends.size()));
    for (const xmlNode *end : level.ends)
        readConnectionEnd(end, *node);
    for (const xmlNode *connection : level.connections)
        readConnection(connection, *node);
    if (!annotation.isEmpty()) {
        annotation.squeeze();
        node->setAnnotation(annotation);
    }

    for (CConnectionEnd *end : node->connectionEnds())
        node->AddExit(CExit(end));
    for (CConnection *connection : node->connections())
        node->AddExit(CExit(connection));

    if (!node->id().isEmpty())
        m_openIds.remove(model::FoldedKey(node->id()));
    m_state.adoptNode(std::move(level.node));
    m_state.nodeRegistry.add(node, node->id());
    m_state.nodeIndex.add(node, node->id());
    --m_depth;
    if (m_depth > 0)
        m_levels[m_depth - 1].children.push_back(node);
    return node;
}

CNode *Reader::readNode(const xmlNode *element)
{
    if (!enterNode(element))
        return nullptr;
    FOR_EACH_CHILD_ELEMENT(child, element) {
        if (is(child, m_names.node))
            readNode(child);
    }
    return finishNode(element);
}

void Reader::readNote(const xmlNode *note, QString &annotation)
{
    for (const xmlNode *part = note->children; part; part = part->next) {
        if (part->type == XML_TEXT_NODE || part->type == XML_CDATA_SECTION_NODE)
            annotation += QString::fromUtf8(reinterpret_cast<const char *>(part->content));
        else if (part->type == XML_ELEMENT_NODE && is(part, m_names.br))
            annotation += QStringLiteral("\r\n");
    }
    annotation += QStringLiteral("\r\n");
}

void Reader::readPolyline(const xmlNode *polyline, CNode &node)
{
    FOR_EACH_CHILD_ELEMENT(point, polyline) {
        if (!is(point, m_names.point))
            continue;
        model::CPoint p;
        if (const auto x = ParseCoordinate(value(point, m_names.x)))
            p.x = *x;
        if (const auto y = ParseCoordinate(value(point, m_names.y)))
            p.y = *y;
        node.points().push_back(p);
    }
}

void Reader::readLocation(const xmlNode *element, CNode &node)
{
    if (const auto x = ParseCoordinate(value(element, m_names.x)))
        node.location().setX(*x);
    if (const auto y = ParseCoordinate(value(element, m_names.y)))
        node.location().setY(*y);
}

// A target already read shares that node's id string instead of holding a copy of its own.
QString Reader::targetId(const xmlNode *element)
{
    const QByteArrayView utf8 = value(element, m_names.href);
    // ASCII ids (nearly all) are looked up through a view on a stack buffer: no string is
    // made for a target whose node is already there.
    char16_t units[128];
    if (utf8.size() <= qsizetype(std::size(units))) {
        bool ascii = true;
        for (qsizetype i = 0; i < utf8.size() && ascii; ++i) {
            units[i] = char16_t(static_cast<unsigned char>(utf8[i]));
            ascii = units[i] < 0x80;
        }
        if (ascii) {
            const QString view = QString::fromRawData(reinterpret_cast<const QChar *>(units), utf8.size());
            const model::CDiagramItem *item = m_state.nodeIndex.find(view);
            if (item && item->id() == view)
                return item->id();
            return QString(reinterpret_cast<const QChar *>(units), utf8.size());
        }
    }
    const QString target = QString::fromUtf8(utf8);
    const model::CDiagramItem *item = m_state.nodeIndex.find(target);
    return item && item->id() == target ? item->id() : target;
}

// An id names one item of the diagram: nodes are read before this one's own ends are (a
// node at its start, its ends after its child nodes), and an end comes after the earlier
// ends. Earlier nodes are registered already or are among the nodes still being read.
bool Reader::idTaken(const QString &id) const
{
    return !id.isEmpty()
        && (m_openIds.contains(model::FoldedKey(id)) || m_state.nodeRegistry.contains(id)
            || m_endIds.contains(model::FoldedKey(id)));
}

void Reader::readConnectionEnd(const xmlNode *element, CNode &node)
{
    // An end whose id is taken is left out, as lookups by id could never reach it and a save
    // would change which item of that id they reach.
    QString id = text(element, m_names.id);
    if (idTaken(id))
        return;
    CConnectionEnd end;
    end.target = targetId(element);
    end.setId(std::move(id));
    end.multiplicity = shared(element, m_names.multiplicity);
    end.direction = shared(element, m_names.direction);
    end.aggregation = shared(element, m_names.aggregation);
    if (const auto navigable = ParseTruthValue(value(element, m_names.navigable)))
        end.navigable = *navigable;
    end.endType = associationText();
    end.setParent(&node);
    // The set views the adopted end's own id, which lives as long as the diagram, instead of
    // keeping a folded copy of every id.
    if (const CConnectionEnd *adopted = node.AdoptConnectionEnd(std::move(end)); adopted && !adopted->id().isEmpty())
        m_endIds.insert(model::FoldedKey(adopted->id()));
    const model::KeyedList<CConnectionEnd> &ends = node.connectionEnds();
    if (node.isAssociation() && ends.count() == 2) {
        ends.at(2)->other = ends.at(1)->id();
        ends.at(1)->other = ends.at(2)->id();
    }
}

void Reader::readConnection(const xmlNode *element, CNode &node)
{
    CConnection connection;
    connection.target = targetId(element);
    connection.id = connectionId(node, connection.target);
    connection.connectionType = shared(element, m_names.relationship);
    node.AdoptConnection(std::move(connection));
}

// target, "-", tick count, random fraction. Two connections of one node to the same target
// in the same millisecond could draw the same id, and the second would be lost, so a taken
// id is drawn again and, should the source keep repeating itself, numbered.
QString Reader::connectionId(const CNode &node, const QString &target)
{
    const auto taken = [&node](const QString &id) {
        return node.connections().contains(id) || node.connectionEnds().contains(id);
    };
    QString id;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Built in one allocation of the final size: ids live as long as the diagram.
        char16_t digits[24];
        int length = 0;
        for (quint32 tick = m_ids.tickCount();; tick /= 10) {
            digits[length++] = char16_t(u'0' + tick % 10);
            if (tick < 10)
                break;
        }
        std::reverse(digits, digits + length);
        length += model::fractionDigits(m_ids.randomFraction(), digits + length);
        id = QString(target.size() + 1 + length, Qt::Uninitialized);
        QChar *out = std::copy(target.cbegin(), target.cend(), id.data());
        *out++ = u'-';
        std::copy(reinterpret_cast<const QChar *>(digits), reinterpret_cast<const QChar *>(digits) + length, out);
        if (!taken(id))
            return id;
    }
    for (int suffix = 2;; ++suffix) {
        const QString numbered = id + u'-' + QString::number(suffix);
        if (!taken(numbered))
            return numbered;
    }
}

CAttribute Reader::readAttribute(const xmlNode *element)
{
    CAttribute attribute;
    attribute.name = shared(element, m_names.name);
    attribute.attributeType = shared(element, m_names.type);
    attribute.attributeValue = shared(element, m_names.value);
    attribute.visibility = shared(element, m_names.visibility);
    m_parameters.clear();
    FOR_EACH_CHILD_ELEMENT(child, element) {
        if (!is(child, m_names.parameter))
            continue;
        model::CParameter parameter;
        parameter.name = shared(child, m_names.name);
        parameter.kind = shared(child, m_names.kind);
        parameter.parameterType = shared(child, m_names.type);
        m_parameters.push_back(std::move(parameter));
    }
    attribute.parameters.reserve(m_parameters.size());
    std::move(m_parameters.begin(), m_parameters.end(), std::back_inserter(attribute.parameters));
    return attribute;
}

// The "node" elements of a subtree, counted in one quick walk so that the registries are
// sized once instead of growing (which would leave up to half of them unused).
int Reader::countNodes(const xmlNode *element) const
{
    int count = 1;
    FOR_EACH_CHILD_ELEMENT(child, element) {
        if (is(child, m_names.node))
            count += countNodes(child);
    }
    return count;
}

#undef FOR_EACH_CHILD_ELEMENT

NodeTreeReader::NodeTreeReader(const xmlDoc *document, model::DiagramState &state, model::IdSource &ids)
    : m_reader(std::make_unique<Reader>(document, state, ids))
{
}

NodeTreeReader::~NodeTreeReader() = default;

NodeTreeReader::Role NodeTreeReader::roleOf(const xmlNode *element) const
{
    return m_reader->roleOf(element);
}

bool NodeTreeReader::enterNode(const xmlNode *element)
{
    return m_reader->enterNode(element);
}

CNode *NodeTreeReader::finishNode(const xmlNode *element)
{
    return m_reader->finishNode(element);
}

CNode *ReadNodeTree(const XmlNode &nodeElement, model::DiagramState &state, model::IdSource &ids)
{
    if (!nodeElement.isElement())
        return nullptr;
    Reader reader(nodeElement.raw()->doc, state, ids);
    const int nodes = reader.countNodes(nodeElement.raw());
    state.nodeRegistry.reserve(state.nodeRegistry.count() + nodes);
    state.nodeIndex.reserve(state.nodeIndex.count() + nodes);
    return reader.readNode(nodeElement.raw());
}

CAttribute ReadAttribute(const XmlNode &attributeElement)
{
    if (!attributeElement.isElement())
        return CAttribute();
    model::DiagramState unused;
    Reader reader(attributeElement.raw()->doc, unused, model::IdSource::system());
    return reader.readAttribute(attributeElement.raw());
}

int DiagramKindOfDocument(const XmlNode &root)
{
    const XmlNode typeElement = root.firstChildElement("type");
    const QString type = typeElement.isNull() ? root.attribute("type") : typeElement.text();
    if (type == u"uml")
        return model::UmlDiagram;
    if (type == u"BoxAndPointer")
        return model::BoxAndPointerDiagram;
    return model::OtherDiagram;
}

} // namespace documents
