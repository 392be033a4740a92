/*
 * Turns one diagram into a one-page tactile drawing, built as SVG in millimetres and written out
 * as that SVG or as a PDF rendered from it. The constructor works in a fixed order: it collects
 * the nodes as boxes, gives each a braille label or a letter code, takes room for the key of codes
 * from the foot of the page, places the boxes in what is left, and only then draws lines, boxes
 * and key. Boxes are referred to by their index in one vector, so their order must not change once
 * collected. Saving only reads the finished SVG.
 */
#include "tactilegraphic.h"

#include "brailletranslator.h"

#include "documents/savefile.h"

#include <QBuffer>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace views {

namespace {

// Braille cell geometry in millimetres (the common standard for paper braille).
constexpr double kDotPitch = 2.5;
// Distance from a dot to the same dot of the next cell, so n cells measure (n - 1) * 6 + 4 mm
// between outer edges: 58 mm for ten.
constexpr double kCellPitch = 6.0;
constexpr double kLinePitch = 10.0;
constexpr double kDotRadius = 0.75;
// Three rows of dots between outer edges: 2 * 2.5 + 2 * 0.75 = 6.5 mm, which makes a box 14.5 mm
// high. A fourth row (dots 7 and 8) reaches 2.5 mm lower, into the padding.
constexpr double kCellHeight = 2 * kDotPitch + 2 * kDotRadius;
constexpr double kMargin = 25.0;
constexpr double kPadding = 4.0;
constexpr double kBoxHeight = kCellHeight + 2 * kPadding;
// Longer labels are replaced by a code listed in the key.
constexpr int kMaxLabelCells = 10;
// Length of an arrow or triangle along its line and its width across it; a diamond is one and a
// half times as long.
constexpr double kMarkSize = 5.0;
// The least space between two boxes.
constexpr double kBoxGap = 3.0;

enum class Outline { Solid, Dashed, Dotted };
enum class Mark { None, Arrow, Triangle, HollowDiamond, FilledDiamond };

// Filled in stages: addNode sets the node, its name and its style, the label step sets the braille
// and may swap printText for a code, and placeBoxes sets the rectangle. The node is borrowed from
// the model and is read again while the SVG is written.
struct Box {
    const model::CNode *node = nullptr;
    QString braille;
    QString printText;
    QRectF rect;
    Outline outline = Outline::Solid;
    bool rounded = false;
};

// The ends are indexes into the vector of boxes. The mark sits at the `to` end, so turning a link
// round means swapping the two indexes.
struct Link {
    int from;
    int to;
    Mark mark;
    bool dashed;
};

// Looks for case-sensitive parts of the type name, so longer names that contain one of these words
// match too. Dashed is tested before dotted and wins when a name has words of both groups.
Outline outlineOf(const QString &type)
{
    if (type.contains(u"Package") || type.contains(u"Interface") || type.contains(u"Component"))
        return Outline::Dashed;
    if (type.contains(u"Actor") || type.contains(u"Note") || type.contains(u"Comment"))
        return Outline::Dotted;
    return Outline::Solid;
}

// Chosen independently of the line style. "CompositeState" and "FinalState" both match through
// "State".
bool isRounded(const QString &type)
{
    return type.contains(u"State") || type.contains(u"Use Case") || type.contains(u"UseCase")
        || type.contains(u"Activity");
}

// Connections are kept by both nodes, once in each direction; the reverse names say which
// one is drawn.
struct KindStyle {
    // True when the line ends at the node that holds the connection. "Dependency from", held by
    // box 2 and naming box 0, gives a line from 0 to 2 with the arrow at 2.
    bool reverse;
    Mark mark;
    bool dashed;
};

KindStyle styleOf(const QString &kind)
{
    static const QHash<QString, KindStyle> styles = {
        {QStringLiteral("Generalization"), {false, Mark::Triangle, false}},
        {QStringLiteral("Generalization of"), {false, Mark::Triangle, false}},
        {QStringLiteral("Specialization"), {true, Mark::Triangle, false}},
        {QStringLiteral("Specialized by"), {true, Mark::Triangle, false}},
        {QStringLiteral("Realization"), {false, Mark::Triangle, true}},
        {QStringLiteral("Dependency"), {false, Mark::Arrow, true}},
        {QStringLiteral("Dependency from"), {true, Mark::Arrow, true}},
        {QStringLiteral("Include"), {false, Mark::Arrow, true}},
        {QStringLiteral("Included by"), {true, Mark::Arrow, true}},
        {QStringLiteral("Extend"), {false, Mark::Arrow, true}},
        {QStringLiteral("Extended by"), {true, Mark::Arrow, true}},
        {QStringLiteral("Transition target"), {false, Mark::Arrow, false}},
        {QStringLiteral("Transition source"), {true, Mark::Arrow, false}},
        {QStringLiteral("Contains"), {false, Mark::None, false}},
        {QStringLiteral("Contained in"), {true, Mark::None, false}},
    };
    // A kind that is not in the table is still drawn, as a plain solid line without a mark.
    return styles.value(kind, KindStyle{false, Mark::None, false});
}

// Code for the n-th long label: a, b, ..., z, aa, ab, ...
QString codeFor(int index)
{
    // Counts in base 26 without a zero digit, hence the n - 1. Index 25 gives "z"; index 26 starts
    // with n = 27, prepends "a", goes on with n = 1 and prepends another, giving "aa".
    QString code;
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        code.prepend(QChar(u'a' + (n - 1) % 26));
    return code;
}

// The space after the last cell is not counted. Without the test for empty text the formula would
// give -2 mm.
double cellsWidth(const QString &braille)
{
    return braille.isEmpty() ? 0 : (braille.size() - 1) * kCellPitch + kDotPitch + 2 * kDotRadius;
}

// The point where the line from the centre of `box` towards `towards` leaves the box.
QPointF edgePoint(const QRectF &box, const QPointF &towards)
{
    const QPointF centre = box.center();
    const double dx = towards.x() - centre.x();
    const double dy = towards.y() - centre.y();
    // Two boxes with the same centre give no direction. Both ends of their line are then that
    // centre, and writeMark leaves out the mark.
    if (dx == 0 && dy == 0)
        return centre;
    // Each factor says how far along the line a side is reached, and the smaller one is the side
    // met first. For a box 66 mm wide and a target 100 mm straight to the right, fx is 0.33 and fy
    // is infinite, so the line leaves 33 mm from the centre.
    const double fx = dx == 0 ? HUGE_VAL : (box.width() / 2) / std::abs(dx);
    const double fy = dy == 0 ? HUGE_VAL : (box.height() / 2) / std::abs(dy);
    const double f = std::min(fx, fy);
    return QPointF(centre.x() + dx * f, centre.y() + dy * f);
}

// Writes a point as the decimal sign whatever the locale, as SVG needs, and rounds to a hundredth
// of a millimetre.
QString number(double value)
{
    return QString::number(value, 'f', 2);
}

QString pointsText(const std::vector<QPointF> &points)
{
    QStringList parts;
    for (const QPointF &p : points)
        parts << number(p.x()) + u',' + number(p.y());
    return parts.join(u' ');
}

// Writes straight into the caller's byte array, which must outlive this object. The buffer is
// declared before the XML writer so that it is destroyed after it.
class SvgOut
{
public:
    explicit SvgOut(QByteArray *target) : m_buffer(target)
    {
        m_buffer.open(QIODevice::WriteOnly);
        m_xml.setDevice(&m_buffer);
    }
    QXmlStreamWriter &xml() { return m_xml; }

    // Draws one line of cells as circles; (x, y) is the top left corner of the dots' outer edge,
    // not the centre of the first dot. The circles carry no text, so the cells and the print text
    // go along as an attribute and a title.
    void braille(const QString &cells, double x, double y, const QString &printText)
    {
        m_xml.writeStartElement(QStringLiteral("g"));
        m_xml.writeAttribute(QStringLiteral("class"), QStringLiteral("braille"));
        m_xml.writeAttribute(QStringLiteral("data-braille"), cells);
        m_xml.writeTextElement(QStringLiteral("title"), printText);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // Braille characters start at U+2800, and the low eight bits say which dots are
            // raised. A skipped cell still takes up its space, because the position is worked out
            // from i.
            const int dots = cells.at(i).unicode() - 0x2800;
            if (dots <= 0 || dots > 0xff)
                continue; // a blank cell, or not braille at all
            // Column and row of each bit's dot: 1 to 3 down the left, 4 to 6 down the right, 7 and
            // 8 below. U+2813 has bits 0, 1 and 4, which gives two circles at the top of the left
            // column and one in the middle of the right.
            static const int column[8] = {0, 0, 0, 1, 1, 1, 0, 1};
            static const int row[8] = {0, 1, 2, 0, 1, 2, 3, 3};
            for (int bit = 0; bit < 8; ++bit) {
                if (!(dots & (1 << bit)))
                    continue;
                m_xml.writeEmptyElement(QStringLiteral("circle"));
                m_xml.writeAttribute(QStringLiteral("cx"), number(x + kDotRadius + i * kCellPitch + column[bit] * kDotPitch));
                m_xml.writeAttribute(QStringLiteral("cy"), number(y + kDotRadius + row[bit] * kDotPitch));
                m_xml.writeAttribute(QStringLiteral("r"), number(kDotRadius));
            }
        }
        m_xml.writeEndElement();
    }

private:
    QBuffer m_buffer;
    QXmlStreamWriter m_xml;
};

// Adds attributes to the element just opened, so it has to be called before that element gets text
// or children. Dashed wins when both flags are set.
void writeStroke(QXmlStreamWriter &xml, bool dashed, bool dotted = false)
{
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#000000"));
    xml.writeAttribute(QStringLiteral("stroke-width"), number(TactileGraphic::kLineWidth));
    if (dashed)
        xml.writeAttribute(QStringLiteral("stroke-dasharray"), QStringLiteral("4,2"));
    else if (dotted)
        xml.writeAttribute(QStringLiteral("stroke-dasharray"), QStringLiteral("1.5,1.5"));
}

// Draws the mark with its point at `tip`; `from` is the other end of the line and only gives the
// direction.
void writeMark(QXmlStreamWriter &xml, Mark mark, const QPointF &tip, const QPointF &from)
{
    if (mark == Mark::None)
        return;
    const double length = std::hypot(from.x() - tip.x(), from.y() - tip.y());
    // A line without length has no direction, and the division below would fail.
    if (length == 0)
        return;
    // The unit vector points from the tip back along the line, and `across` is half a mark's width
    // at right angles to it. With the tip at (100, 50) and the line coming from (60, 50), an arrow
    // runs through (95, 47.5), (100, 50) and (95, 52.5).
    const QPointF unit((from.x() - tip.x()) / length, (from.y() - tip.y()) / length);
    const QPointF across(-unit.y() * kMarkSize / 2, unit.x() * kMarkSize / 2);
    const QPointF base = tip + unit * kMarkSize;
    const bool diamond = mark == Mark::HollowDiamond || mark == Mark::FilledDiamond;
    std::vector<QPointF> points;
    if (diamond) {
        const QPointF middle = tip + unit * (kMarkSize * 0.75);
        points = {tip, middle + across * 0.7, tip + unit * (kMarkSize * 1.5), middle - across * 0.7};
    } else {
        points = {base + across, tip, base - across};
    }
    // An arrow stays open as a polyline, while triangles and diamonds are closed polygons.
    xml.writeEmptyElement(mark == Mark::Arrow ? QStringLiteral("polyline") : QStringLiteral("polygon"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("mark"));
    xml.writeAttribute(QStringLiteral("points"), pointsText(points));
    xml.writeAttribute(QStringLiteral("fill"), mark == Mark::FilledDiamond ? QStringLiteral("#000000")
                                                                          : QStringLiteral("none"));
    writeStroke(xml, false);
}

// Sizes each box to its label and places it: placed nodes where the diagram has them, the
// others in a grid below, scaled into `area`; then moves apart boxes that would touch. True
// when the area had no room left for that.
bool placeBoxes(std::vector<Box> &boxes, const QRectF &area)
{
    // Braille keeps its size when the page is small: only the distances shrink.
    double widest = 0;
    for (Box &box : boxes) {
        // An unnamed node still gets a box one cell pitch wide plus padding, 14 mm; a label of ten
        // cells gives 66 mm.
        box.rect.setWidth(std::max(cellsWidth(box.braille), kCellPitch) + 2 * kPadding);
        box.rect.setHeight(kBoxHeight);
        widest = std::max(widest, box.rect.width());
    }
    std::vector<QPointF> raw(boxes.size());
    double placedBottom = 0;
    bool anyPlaced = false;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const model::CLocation &location = boxes[i].node->location();
        if (location.placed()) {
            raw[i] = QPointF(location.x(), location.y());
            // The first placed node sets the value instead of being compared with 0, so a diagram
            // that lies wholly at negative y still gives its true lowest position.
            placedBottom = anyPlaced ? std::max(placedBottom, raw[i].y()) : raw[i].y();
            anyPlaced = true;
        }
    }
    const int unplacedCount = int(std::count_if(boxes.begin(), boxes.end(),
                                                [](const Box &b) { return !b.node->location().placed(); }));
    // Makes the grid about square: five unplaced nodes get 3 columns, so the fourth starts the
    // second row.
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(unplacedCount)))));
    int cell = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].node->location().placed())
            continue;
        // Grid steps are in diagram units, like the placed nodes' coordinates, and are scaled
        // together with them below.
        raw[i] = QPointF((cell % columns) * 300.0, (anyPlaced ? placedBottom + 150.0 : 0.0) + (cell / columns) * 150.0);
        ++cell;
    }
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        minX = i ? std::min(minX, raw[i].x()) : raw[i].x();
        minY = i ? std::min(minY, raw[i].y()) : raw[i].y();
        maxX = i ? std::max(maxX, raw[i].x()) : raw[i].x();
        maxY = i ? std::max(maxY, raw[i].y()) : raw[i].y();
    }
    const double spanX = maxX - minX;
    const double spanY = maxY - minY;
    // One factor for both directions keeps the diagram's proportions. Boxes are placed by their
    // top left corner, so the widest box and one box height are taken off the area first: 160 mm
    // with a 66 mm box and a span of 600 units gives 94 / 600, about 0.157. A span of zero sets no
    // limit and must not be divided by.
    double scale = 1.0; // at most a millimetre per unit of the diagram
    if (spanX > 0)
        scale = std::min(scale, std::max(0.0, area.width() - widest) / spanX);
    if (spanY > 0)
        scale = std::min(scale, std::max(0.0, area.height() - kBoxHeight) / spanY);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const double x = area.left() + (raw[i].x() - minX) * scale;
        boxes[i].rect.moveTopLeft(QPointF(std::min(x, area.right() - boxes[i].rect.width()),
                                          area.top() + (raw[i].y() - minY) * scale));
    }
    // Boxes that touch cannot be told apart by hand: each one that would touch a box before it
    // moves to the right of that box, or below it where the row is full, while the page has room.
    bool crowded = false;
    for (size_t i = 1; i < boxes.size(); ++i) {
        // After a move the comparison starts again from the first box, because the new position
        // may touch one already passed. This ends because boxes only ever move right or down, and
        // only inside the area.
        for (bool moved = true; moved;) {
            moved = false;
            for (size_t j = 0; j < i && !moved; ++j) {
                // The earlier box grown by the gap on each side. A box that ends at 91 mm sends
                // the next one to 94 mm, and resting exactly on that edge does not count as
                // touching.
                const QRectF room = boxes[j].rect.adjusted(-kBoxGap, -kBoxGap, kBoxGap, kBoxGap);
                QRectF &box = boxes[i].rect;
                if (!room.intersects(box))
                    continue;
                if (room.right() + box.width() <= area.right()) {
                    box.moveLeft(room.right());
                    moved = true;
                } else if (room.bottom() + box.height() <= area.bottom()) {
                    box.moveTop(room.bottom());
                    moved = true;
                } else {
                    // The overlap stays, and the box is still compared with the remaining earlier
                    // ones.
                    crowded = true;
                }
            }
        }
    }
    return crowded;
}

// One line per pair of drawn nodes, in the direction the kind reads forward; one per end of a
// relationship node to the node it names.
std::vector<Link> collectLinks(const std::vector<Box> &boxes, const QHash<QString, int> &boxOf)
{
    std::vector<Link> links;
    // Holds each pair with the lower index first, so a connection from 2 to 5 and its counterpart
    // from 5 to 2 count as one. The first one met decides direction and style.
    QSet<QPair<int, int>> joined;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const model::CNode &node = *boxes[i].node;
        for (const auto &connection : node.connections()) {
            const auto other = boxOf.constFind(connection->target);
            // Skips targets that are not drawn and connections of a node to itself.
            if (other == boxOf.cend() || *other == int(i))
                continue;
            const KindStyle style = styleOf(connection->connectionType);
            const QPair<int, int> pair(std::min(int(i), *other), std::max(int(i), *other));
            if (joined.contains(pair))
                continue;
            joined.insert(pair);
            links.push_back(style.reverse ? Link{*other, int(i), style.mark, style.dashed}
                                          : Link{int(i), *other, style.mark, style.dashed});
        }
        // Ends are not checked against the joined pairs, so a relationship node whose two ends
        // name the same box gets two links.
        for (const auto &end : node.connectionEnds()) {
            const auto other = boxOf.constFind(end->target);
            if (other == boxOf.cend() || *other == int(i))
                continue;
            // Aggregation is tested before direction: a navigable composite end shows its diamond,
            // not an arrow.
            Mark mark = Mark::None;
            if (end->aggregation == u"composite")
                mark = Mark::FilledDiamond;
            else if (end->aggregation == u"aggregate" || end->aggregation == u"shared")
                mark = Mark::HollowDiamond;
            else if (end->navigable && end->direction == u"to")
                mark = Mark::Arrow;
            links.push_back(Link{int(i), *other, mark, false});
        }
    }
    return links;
}

} // namespace

// A node with children is returned as it is, even when it is no diagram. A childless node without
// a diagram above it gives its parent, so that it is drawn among its siblings.
const model::CNode &TactileGraphic::DiagramOf(const model::CNode &current)
{
    if (current.isDiagram() || !current.childNodes().isEmpty())
        return current;
    for (const model::CNode *up = current.parent(); up; up = up->parent()) {
        if (up->isDiagram())
            return *up;
    }
    return current.parent() ? *current.parent() : current;
}

TactileGraphic::TactileGraphic(const model::DiagramState &state, const model::CNode &top, const TactileOptions &options)
{
    m_letter = options.letter;
    m_pageSize = QPageSize(pageSizeId()).size(QPageSize::Millimeter);
    const BrailleTranslator translator(options.language, options.grade);
    if (!translator.message().isEmpty())
        m_messages << translator.message();

    // The nodes drawn: children, else the nodes the exits lead to; each once.
    std::vector<Box> boxes;
    // Maps a node's id to its index in `boxes`. The id is inserted before the box is appended,
    // while the size still equals the new index.
    QHash<QString, int> boxOf;
    const auto addNode = [&](const model::CNode *node) {
        if (!node || boxOf.contains(node->id()))
            return;
        boxOf.insert(node->id(), int(boxes.size()));
        Box box;
        box.node = node;
        box.printText = node->name();
        box.outline = outlineOf(node->nodeType());
        box.rounded = isRounded(node->nodeType());
        boxes.push_back(box);
    };
    if (!top.childNodes().isEmpty()) {
        for (const auto &child : top.childNodes())
            addNode(child);
    } else {
        for (const auto &exit : top.exits()) {
            const auto item = exit->targetItem(state.nodeIndex);
            if (!item)
                continue;
            // An exit may lead to one end of a relationship; the node that owns the end is drawn
            // then.
            addNode(item->isConnectionEnd() ? static_cast<const model::CConnectionEnd *>(item)->parent()
                                            : static_cast<const model::CNode *>(item));
        }
    }

    // Labels, with codes for those too long for a box.
    QStringList keyLines;
    int codes = 0;
    for (Box &box : boxes) {
        const QString braille = translator.translate(box.printText);
        // The length is counted in cells after translation, not in letters, since the two can
        // differ.
        if (braille.size() <= kMaxLabelCells) {
            box.braille = braille;
            continue;
        }
        const QString code = codeFor(codes++);
        box.braille = translator.translate(code);
        // The print text has to follow the dots, so it becomes the code too; the full name stays
        // in the box's own title and in the key.
        box.printText = code;
        keyLines << code + u' ' + box.node->name();
    }

    // The key at the foot of the page, wrapped to the page's width.
    const double areaLeft = kMargin;
    const double areaTop = kMargin;
    const double areaWidth = m_pageSize.width() - 2 * kMargin;
    double areaHeight = m_pageSize.height() - 2 * kMargin;
    // The last cell needs only its dots, not a whole pitch, hence the 1 added at the end. On A4
    // the width is 160 mm: 156 / 6 + 1 = 27 cells.
    const int cellsPerLine = int((areaWidth - kDotPitch - 2 * kDotRadius) / kCellPitch) + 1;
    struct KeyLine {
        QString braille;
        QString printText;
    };
    std::vector<KeyLine> key;
    for (const QString &line : keyLines) {
        const QString braille = translator.translate(line);
        for (qsizetype start = 0; start < braille.size(); start += cellsPerLine)
            key.push_back({braille.mid(start, cellsPerLine), start == 0 ? line : QString()});
    }
    // The key may take at most half the height: on A4, 123.5 mm holds 12 lines.
    const int keyRoom = int((areaHeight / 2) / kLinePitch);
    if (int(key.size()) > keyRoom) {
        m_messages << QStringLiteral("The key of abbreviations does not fit on the page; %1 of its %2 lines are left out.")
                          .arg(int(key.size()) - keyRoom)
                          .arg(int(key.size()));
        key.resize(size_t(keyRoom));
    }
    // The extra line is the space between the boxes and the key.
    if (!key.empty())
        areaHeight -= key.size() * kLinePitch + kLinePitch;

    // Needs the final labels for the box widths and the height left by the key, so it comes after
    // both.
    if (placeBoxes(boxes, QRectF(areaLeft, areaTop, areaWidth, areaHeight)))
        m_messages << QStringLiteral("The diagram is too crowded for one page: some boxes touch.");

    const std::vector<Link> links = collectLinks(boxes, boxOf);

    SvgOut out(&m_svg);
    QXmlStreamWriter &xml = out.xml();
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("width"), number(m_pageSize.width()) + QStringLiteral("mm"));
    xml.writeAttribute(QStringLiteral("height"), number(m_pageSize.height()) + QStringLiteral("mm"));
    // Makes one SVG unit a millimetre, so all the coordinates below are written unconverted.
    xml.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(number(m_pageSize.width()), number(m_pageSize.height())));
    xml.writeTextElement(QStringLiteral("title"), top.name());
    xml.writeTextElement(QStringLiteral("desc"), QStringLiteral("Braille table %1").arg(translator.tableList()));
    xml.writeEmptyElement(QStringLiteral("rect"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("page"));
    xml.writeAttribute(QStringLiteral("width"), number(m_pageSize.width()));
    xml.writeAttribute(QStringLiteral("height"), number(m_pageSize.height()));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#ffffff"));

    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("connections"));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    for (const Link &link : links) {
        const QRectF &from = boxes[size_t(link.from)].rect;
        const QRectF &to = boxes[size_t(link.to)].rect;
        // Both ends are cut from the same line between the centres, so the mark drawn at the end
        // lies along the visible line.
        const QPointF start = edgePoint(from, to.center());
        const QPointF end = edgePoint(to, from.center());
        xml.writeStartElement(QStringLiteral("g"));
        xml.writeAttribute(QStringLiteral("class"), QStringLiteral("connection"));
        xml.writeEmptyElement(QStringLiteral("line"));
        xml.writeAttribute(QStringLiteral("x1"), number(start.x()));
        xml.writeAttribute(QStringLiteral("y1"), number(start.y()));
        xml.writeAttribute(QStringLiteral("x2"), number(end.x()));
        xml.writeAttribute(QStringLiteral("y2"), number(end.y()));
        writeStroke(xml, link.dashed);
        writeMark(xml, link.mark, end, start);
        xml.writeEndElement();
    }
    xml.writeEndElement();

    for (const Box &box : boxes) {
        xml.writeStartElement(QStringLiteral("g"));
        xml.writeAttribute(QStringLiteral("class"), QStringLiteral("node"));
        xml.writeTextElement(QStringLiteral("title"), box.node->name());
        xml.writeTextElement(QStringLiteral("desc"), box.node->nodeType());
        xml.writeEmptyElement(QStringLiteral("rect"));
        xml.writeAttribute(QStringLiteral("x"), number(box.rect.x()));
        xml.writeAttribute(QStringLiteral("y"), number(box.rect.y()));
        xml.writeAttribute(QStringLiteral("width"), number(box.rect.width()));
        xml.writeAttribute(QStringLiteral("height"), number(box.rect.height()));
        if (box.rounded)
            xml.writeAttribute(QStringLiteral("rx"), number(kPadding));
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        writeStroke(xml, box.outline == Outline::Dashed, box.outline == Outline::Dotted);
        out.braille(box.braille, box.rect.x() + kPadding, box.rect.y() + kPadding, box.printText);
        xml.writeEndElement();
    }

    if (!key.empty()) {
        xml.writeStartElement(QStringLiteral("g"));
        xml.writeAttribute(QStringLiteral("class"), QStringLiteral("key"));
        // The height was reduced by the key above, so this is one line below the boxes' area.
        double y = areaTop + areaHeight + kLinePitch;
        for (const KeyLine &line : key) {
            out.braille(line.braille, areaLeft, y, line.printText);
            y += kLinePitch;
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
}

QPageSize::PageSizeId TactileGraphic::pageSizeId() const
{
    return m_letter ? QPageSize::Letter : QPageSize::A4;
}

// Any name that does not end in ".pdf", in whatever case, gets SVG.
bool TactileGraphic::save(const QString &path, QString *error) const
{
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        return documents::WriteFileSafely(path, [this](QIODevice &file) {
            return file.write(m_svg) == m_svg.size();
        }, error);
    }
    // A false return from the callback reports failure, here for a drawing that cannot be read or
    // a painter that cannot start or finish.
    return documents::WriteFileSafely(path, [this](QIODevice &file) {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(pageSizeId()));
        // The drawing has its own margins. Margins here would make the writer's width and height
        // smaller and shrink the braille below its proper size.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Talvora"));
        QSvgRenderer renderer(m_svg);
        QPainter painter;
        if (!renderer.isValid() || !painter.begin(&writer))
            return false;
        // The page is drawn at 1:1: the SVG's millimetres onto the page's millimetres.
        renderer.render(&painter, QRectF(0, 0, writer.width(), writer.height()));
        return painter.end();
    }, error);
}

} // namespace views
