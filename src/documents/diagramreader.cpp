#include "diagramreader.h"

#include "model/clocation.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <cstring>

namespace documents {

using model::CAttribute;
using model::CConnection;
using model::CConnectionEnd;
using model::CExit;
using model::CNode;
using model::NodePointer;

namespace {

const QString &associationText()
{
    static const QString text = QStringLiteral("Association");
    return text;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::optional<double> parseNumber(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    if (begin == end)
        return std::nullopt;
    const char *first = text.data() + begin;
    const char *last = text.data() + end;
    const bool negative = *first == '-';
    const char *digits = (*first == '-' || *first == '+') ? first + 1 : first;
    // Whole numbers, by far the usual case, without the floating-point parser.
    if (digits < last && last - digits <= 15) {
        long long value = 0;
        const char *p = digits;
        while (p < last && *p >= '0' && *p <= '9')
            value = value * 10 + (*p++ - '0');
        if (p == last)
            return double(negative ? -value : value);
    }
    if (*first == '+')
        ++first;
    double value = 0;
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error != std::errc() || stop != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint16> coordinateFrom(QByteArrayView utf8)
{
    const auto value = parseNumber(utf8);
    if (!value)
        return std::nullopt;
    const double rounded = model::roundHalfEven(*value);
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return qint16(rounded);
}

std::optional<qint32> wholeNumberFrom(QByteArrayView utf8)
{
    const auto value = parseNumber(utf8);
    if (!value)
        return std::nullopt;
    const double rounded = model::roundHalfEven(*value);
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return std::nullopt;
    return qint32(rounded);
}

std::optional<bool> navigableFrom(QByteArrayView utf8)
{
    if (utf8.size() == 4 && qstrnicmp(utf8.data(), "true", 4) == 0)
        return true;
    if (utf8.size() == 5 && qstrnicmp(utf8.data(), "false", 5) == 0)
        return false;
    if (const auto value = parseNumber(utf8))
        return *value != 0;
    return std::nullopt;
}

// Short values that repeat across a document (types, kinds, visibilities) share one string.
class StringCache
{
public:
    QString get(QByteArrayView utf8)
    {
        if (utf8.size() > 40)
            return QString::fromUtf8(utf8);
        const QByteArray key = QByteArray::fromRawData(utf8.data(), utf8.size());
        const auto it = m_strings.constFind(key);
        if (it != m_strings.constEnd())
            return it.value();
        QString text = QString::fromUtf8(utf8);
        if (m_strings.size() < 4096)
            m_strings.insert(QByteArray(utf8.data(), utf8.size()), text);
        return text;
    }

private:
    QHash<QByteArray, QString> m_strings;
};

class Reader
{
public:
    Reader(model::DiagramState &state, model::IdSource &ids) : m_state(state), m_ids(ids) {}

    NodePointer readNode(const XmlNode &element);
    CAttribute readAttribute(const XmlNode &element);

private:
    QString text(const XmlNode &element, const char *name, bool *present = nullptr)
    {
        return QString::fromUtf8(element.attributeUtf8(name, m_scratch, present));
    }
    QString shared(const XmlNode &element, const char *name, bool *present = nullptr)
    {
        return m_cache.get(element.attributeUtf8(name, m_scratch, present));
    }
    QString connectionId(const CNode &node, const QString &target);
    QString targetId(const XmlNode &element);
    void readNote(const XmlNode &note, QString &annotation);
    void readPolyline(const XmlNode &polyline, CNode &node);
    void readConnectionEnd(const XmlNode &element, CNode &node);
    void readConnection(const XmlNode &element, CNode &node);
    void readLocation(const XmlNode &element, CNode &node);

    model::DiagramState &m_state;
    model::IdSource &m_ids;
    StringCache m_cache;
    QByteArray m_scratch;
};

bool named(const XmlNode &node, const char *name)
{
    // Unprefixed names only, as the program's own documents write them.
    const xmlNode *raw = node.raw();
    return std::strcmp(reinterpret_cast<const char *>(raw->name), name) == 0 && (!raw->ns || !raw->ns->prefix);
}

NodePointer Reader::readNode(const XmlNode &element)
{
    auto node = std::make_shared<CNode>();
    const QString name = text(element, "name");
    node->setNodeName(name);
    if (!name.isEmpty())
        node->setHasExplicitName(true);
    node->setNodeType(shared(element, "type"));
    if (node->nodeType() == associationText())
        node->setIsAssociation(true);
    node->setId(text(element, "id"));
    if (element.hasAttribute("isStartingPoint"))
        node->isStartingPoint = true;
    bool present = false;
    const QByteArrayView number = element.attributeUtf8("number", m_scratch, &present);
    if (present && !number.isEmpty()) {
        if (const auto value = wholeNumberFrom(number))
            node->setNumber(*value);
    }

    // One walk over the children. Connections wait until the child nodes are read, so
    // ids are drawn in the same order as reading each kind in turn would draw them.
    QString annotation;
    XmlNode firstConnection;
    int connectionCount = 0;
    for (XmlNode child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (named(child, "node")) {
            NodePointer childNode = readNode(child);
            childNode->setParent(node.get());
            node->childNodes().add(childNode, childNode->id());
        } else if (named(child, "attribute")) {
            node->attributes().push_back(readAttribute(child));
        } else if (named(child, "connection")) {
            if (firstConnection.isNull())
                firstConnection = child;
            ++connectionCount;
        } else if (named(child, "connectionEnd")) {
            readConnectionEnd(child, *node);
        } else if (named(child, "location")) {
            readLocation(child, *node);
        } else if (named(child, "note")) {
            readNote(child, annotation);
        } else if (named(child, "polyline")) {
            readPolyline(child, *node);
        }
    }
    node->connections().reserve(connectionCount);
    for (XmlNode child = firstConnection; !child.isNull(); child = child.nextSiblingElement()) {
        if (named(child, "connection"))
            readConnection(child, *node);
    }
    if (!annotation.isEmpty()) {
        annotation.squeeze();
        node->setAnnotation(annotation);
    }
    // The lists are complete: give back what growing them left over.
    if (node->attributes().capacity() > node->attributes().size())
        node->attributes().shrink_to_fit();
    node->childNodes().squeeze();
    node->connectionEnds().squeeze();

    model::KeyedList<CExit> &exits = node->exits();
    exits.reserve(node->connectionEnds().count() + node->connections().count());
    for (const auto &end : node->connectionEnds())
        exits.add(std::make_shared<CExit>(end), end->id());
    for (const auto &connection : node->connections())
        exits.add(std::make_shared<CExit>(connection), connection->id);

    m_state.nodeRegistry.add(node, node->id());
    m_state.nodeIndex.add(node, node->id());
    return node;
}

void Reader::readNote(const XmlNode &note, QString &annotation)
{
    for (XmlNode part = note.firstChild(); !part.isNull(); part = part.nextSibling()) {
        if (part.isText())
            annotation += part.value();
        else if (part.isElement() && named(part, "br"))
            annotation += QStringLiteral("\r\n");
    }
    annotation += QStringLiteral("\r\n");
}

void Reader::readPolyline(const XmlNode &polyline, CNode &node)
{
    for (XmlNode point = polyline.firstChildElement(); !point.isNull(); point = point.nextSiblingElement()) {
        if (!named(point, "point"))
            continue;
        model::CPoint p;
        if (const auto x = coordinateFrom(point.attributeUtf8("x", m_scratch)))
            p.x = *x;
        if (const auto y = coordinateFrom(point.attributeUtf8("y", m_scratch)))
            p.y = *y;
        node.points().push_back(p);
    }
}

void Reader::readLocation(const XmlNode &element, CNode &node)
{
    if (const auto x = coordinateFrom(element.attributeUtf8("x", m_scratch)))
        node.location().setX(*x);
    if (const auto y = coordinateFrom(element.attributeUtf8("y", m_scratch)))
        node.location().setY(*y);
}

// A target already read shares that node's id string instead of holding a copy of its own.
QString Reader::targetId(const XmlNode &element)
{
    const QString target = text(element, "href");
    const auto item = m_state.nodeIndex.find(target);
    return item && item->id() == target ? item->id() : target;
}

void Reader::readConnectionEnd(const XmlNode &element, CNode &node)
{
    auto end = std::make_shared<CConnectionEnd>();
    end->target = targetId(element);
    end->setId(text(element, "id"));
    end->multiplicity = shared(element, "multiplicity");
    end->direction = shared(element, "direction");
    end->aggregation = shared(element, "aggregation");
    if (const auto navigable = navigableFrom(element.attributeUtf8("navigable", m_scratch)))
        end->navigable = *navigable;
    end->endType = associationText();
    end->setParent(&node);
    model::KeyedList<CConnectionEnd> &ends = node.connectionEnds();
    ends.add(end, end->id());
    if (node.isAssociation() && ends.count() == 2) {
        ends.at(2)->other = ends.at(1)->id();
        ends.at(1)->other = ends.at(2)->id();
    }
}

void Reader::readConnection(const XmlNode &element, CNode &node)
{
    auto connection = std::make_shared<CConnection>();
    connection->target = targetId(element);
    connection->id = connectionId(node, connection->target);
    connection->connectionType = shared(element, "relationship");
    node.connections().add(connection, connection->id);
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
        const QString tick = QString::number(m_ids.tickCount());
        const QString fraction = model::fractionText(m_ids.randomFraction());
        // Sized once: ids live as long as the diagram, so no growing room is kept.
        id = QString();
        id.reserve(target.size() + 1 + tick.size() + fraction.size());
        id.append(target).append(u'-').append(tick).append(fraction);
        if (!taken(id))
            return id;
    }
    for (int suffix = 2;; ++suffix) {
        const QString numbered = id + u'-' + QString::number(suffix);
        if (!taken(numbered))
            return numbered;
    }
}

CAttribute Reader::readAttribute(const XmlNode &element)
{
    CAttribute attribute;
    attribute.name = shared(element, "name");
    attribute.attributeType = shared(element, "type");
    attribute.attributeValue = shared(element, "value");
    attribute.visibility = shared(element, "visibility");
    for (XmlNode child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (!named(child, "parameter"))
            continue;
        model::CParameter parameter;
        parameter.name = shared(child, "name");
        parameter.kind = shared(child, "kind");
        parameter.parameterType = shared(child, "type");
        attribute.parameters.push_back(std::move(parameter));
    }
    return attribute;
}

// The "node" elements of a subtree, counted in one quick walk so that the registries are
// sized once instead of growing (which would leave up to half of them unused).
int countNodeElements(const XmlNode &element)
{
    int count = 1;
    for (XmlNode child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (named(child, "node"))
            count += countNodeElements(child);
    }
    return count;
}

} // namespace

NodePointer ReadNodeTree(const XmlNode &nodeElement, model::DiagramState &state, model::IdSource &ids)
{
    if (!nodeElement.isElement())
        return nullptr;
    const int nodes = countNodeElements(nodeElement);
    state.nodeRegistry.reserve(state.nodeRegistry.count() + nodes);
    state.nodeIndex.reserve(state.nodeIndex.count() + nodes);
    Reader reader(state, ids);
    return reader.readNode(nodeElement);
}

CAttribute ReadAttribute(const XmlNode &attributeElement)
{
    if (!attributeElement.isElement())
        return CAttribute();
    model::DiagramState unused;
    Reader reader(unused, model::IdSource::system());
    return reader.readAttribute(attributeElement);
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

std::optional<qint16> ParseCoordinate(const QString &text)
{
    return coordinateFrom(text.toUtf8());
}

std::optional<qint32> ParseWholeNumber(const QString &text)
{
    return wholeNumberFrom(text.toUtf8());
}

std::optional<bool> ParseNavigable(const QString &text)
{
    return navigableFrom(text.toUtf8());
}

} // namespace documents
