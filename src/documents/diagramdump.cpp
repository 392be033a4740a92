/*
 * Writes a node tree as indented text, one item per line. Each node prints its own line, then its
 * note, points, connections, ends and attributes, and last its children one level deeper, all
 * appended to one shared string. Lists keep the order the node holds them in, so a reordering
 * shows up as a difference.
 */
#include "diagramdump.h"

namespace documents {

namespace {

// Backslashes are doubled first; done later, that step would also double the ones added for line
// breaks. A line feed thus becomes \n, while a backslash followed by the letter n becomes \\n, and
// the two stay distinct.
QString escaped(const QString &text)
{
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'\r', QStringLiteral("\\r"));
    out.replace(u'\n', QStringLiteral("\\n"));
    return u'"' + out + u'"';
}

void dump(const model::CNode &node, int depth, QString &out)
{
    const QString indent(depth * 2, u' ');
    // The texts go into one arg() call, which fills the places in a single pass; with chained
    // calls a name containing %2 would itself be filled in.
    out += indent + QStringLiteral("node %1 name=%2 type=%3").arg(escaped(node.id()), escaped(node.name()), escaped(node.nodeType()));
    if (node.isStartingPoint)
        out += QStringLiteral(" start");
    // An unplaced node gets no position at all, which keeps it distinct from one placed at (0,0).
    if (node.location().placed())
        out += QStringLiteral(" at=(%1,%2)").arg(node.location().x()).arg(node.location().y());
    out += u'\n';
    if (!node.annotation().isEmpty())
        out += indent + QStringLiteral("  note ") + escaped(node.annotation()) + u'\n';
    if (!node.points().empty()) {
        out += indent + QStringLiteral("  points");
        for (const model::CPoint &p : node.points())
            out += QStringLiteral(" (%1,%2)").arg(p.x).arg(p.y);
        out += u'\n';
    }
    for (const auto &connection : node.connections())
        out += indent + QStringLiteral("  connection to=%1 type=%2\n").arg(escaped(connection->target), escaped(connection->connectionType));
    for (const auto &end : node.connectionEnds()) {
        out += indent + QStringLiteral("  end %1 to=%2 other=%3 type=%4 multiplicity=%5 direction=%6 aggregation=%7 navigable=%8\n")
                   .arg(escaped(end->id()), escaped(end->target), escaped(end->other), escaped(end->endType),
                        escaped(end->multiplicity), escaped(end->direction), escaped(end->aggregation),
                        end->navigable ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    for (const model::CAttribute &attribute : node.attributes()) {
        out += indent + QStringLiteral("  attribute name=%1 type=%2 value=%3 visibility=%4\n")
                   .arg(escaped(attribute.name), escaped(attribute.attributeType), escaped(attribute.attributeValue),
                        escaped(attribute.visibility));
        for (const model::CParameter &p : attribute.parameters)
            out += indent + QStringLiteral("    parameter name=%1 kind=%2 type=%3\n").arg(escaped(p.name), escaped(p.kind), escaped(p.parameterType));
    }
    // At depth 1 a node is indented by two spaces and its details by four, level with the lines of
    // its own children.
    for (const auto &child : node.childNodes())
        dump(*child, depth + 1, out);
}

} // namespace

QString DumpNodeTree(const model::CNode &node)
{
    QString out;
    dump(node, 0, out);
    return out;
}

} // namespace documents
