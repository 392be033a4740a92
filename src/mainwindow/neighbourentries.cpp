/*
 * Turns the analysed neighbours of a node into list lines of name, class, direction and distance,
 * each paired with the id it leads to.
 */
#include "neighbourentries.h"

#include "analysis/bearing.h"

namespace mainwindow {

QString OrientationNodeText(const model::CNode &node)
{
    return node.nodeName() + QStringLiteral(", ") + node.nodeType();
}

frmNodeList::Entries NeighbourEntries(const model::CNode &node, const std::vector<analysis::Neighbour> &neighbours,
                                      const model::ItemIndex &index, bool gridUnits, const TextLookup &text)
{
    // The scale is worked out once for the whole list, and only when the near and far wording will
    // be used; the 0 is never compared with a distance.
    const double scale = gridUnits || neighbours.empty() ? 0 : analysis::LinkLengthScale(node, index);
    const QString near = text(QStringLiteral("near"));
    const QString far = text(QStringLiteral("far"));
    const QString units = text(QStringLiteral("%1 grid units"));
    frmNodeList::Entries entries;
    entries.reserve(qsizetype(neighbours.size()));
    for (const analysis::Neighbour &neighbour : neighbours) {
        // A distance equal to the scale still counts as near; in grid units 199.6 reads as 200.
        const QString distance =
            gridUnits ? units.arg(qRound(neighbour.distance)) : (neighbour.distance <= scale ? near : far);
        entries.append({OrientationNodeText(*neighbour.shown) + QStringLiteral(", ")
                            + text(analysis::CompassDirectionName(neighbour.direction)) + QStringLiteral(", ")
                            + distance,
                        neighbour.id});
    }
    return entries;
}

} // namespace mainwindow
