/*
 * Places the nodes a diagram node leads to on a small grid and converts stick positions to cells
 * and cells to sound positions. GenerateMap gathers the distinct placed nodes, measures their
 * extent and stamps each one as a block of cells. Nodes and stick share gridPosition, so both axes
 * round alike and the stick's extremes reach the outermost cells.
 */
#include "diagrammap.h"

#include "model/cconnectionend.h"
#include "model/cnode.h"

#include <algorithm>
#include <vector>

namespace analysis {

namespace {

const QString &emptyText()
{
    static const QString empty;
    return empty;
}

const model::CNode *nodeOfItem(const model::CDiagramItem *item)
{
    if (!item)
        return nullptr;
    if (item->isConnectionEnd())
        return static_cast<const model::CConnectionEnd *>(item)->parent();
    return static_cast<const model::CNode *>(item);
}

// Position 0..8 of a coordinate on an axis spanning `span` from `minimum`.
int gridPosition(int value, int minimum, int span)
{
    // The span must not be 0. Value 150 with minimum 100 and span 200 gives 0.25 * 8 = 2.
    const double scaled = double(value - minimum) / double(span) * (DiagramMap::Size - 1);
    return std::clamp(int(model::roundHalfEven(scaled)), 0, DiagramMap::Size - 1);
}

} // namespace

const QString &DiagramMap::idAt(int column, int row) const
{
    // Cells are stored column by column: column 2, row 3 is index 2 * 9 + 3 = 21. All accessors
    // must use the same formula.
    return inside(column, row) ? m_ids[size_t(column * Size + row)] : emptyText();
}

const QString &DiagramMap::nameAt(int column, int row) const
{
    return inside(column, row) ? m_names[size_t(column * Size + row)] : emptyText();
}

void DiagramMap::set(int column, int row, const QString &id, const QString &name)
{
    // GenerateMap relies on this test, as blocks at the border reach outside the grid.
    if (!inside(column, row))
        return;
    m_ids[size_t(column * Size + row)] = id;
    m_names[size_t(column * Size + row)] = name;
}

void DiagramMap::clear()
{
    m_ids.fill(QString());
    m_names.fill(QString());
}

DiagramMap GenerateMap(const model::CNode &current, const model::ItemIndex &nodeIndex)
{
    std::vector<const model::CNode *> placed;
    std::vector<const model::CNode *> seen;
    for (const model::CExit *exit : current.exits()) {
        const model::CNode *node = nodeOfItem(exit->targetItem(nodeIndex));
        if (!node || std::find(seen.begin(), seen.end(), node) != seen.end())
            continue;
        // Recorded before the placement test, so unplaced nodes are also looked at just once.
        seen.push_back(node);
        if (node->location().placed())
            placed.push_back(node);
    }

    DiagramMap map;
    // Without a node the extremes below would keep their starting values, and their difference
    // would overflow an int.
    if (placed.empty())
        return map;
    int minX = 2000000000, minY = 2000000000, maxX = -2000000000, maxY = -2000000000;
    for (const model::CNode *node : placed) {
        minX = std::min(minX, int(node->location().x()));
        maxX = std::max(maxX, int(node->location().x()));
        minY = std::min(minY, int(node->location().y()));
        maxY = std::max(maxY, int(node->location().y()));
    }
    // Nodes sharing one x would give a span of 0 and a division by zero; with 1 they all land in
    // column 0.
    const int spanX = maxX == minX ? 1 : maxX - minX;
    const int spanY = maxY == minY ? 1 : maxY - minY;
    for (const model::CNode *node : placed) {
        const int column = gridPosition(node->location().x(), minX, spanX);
        const int row = gridPosition(node->location().y(), minY, spanY);
        // A node at column 0, row 0 marks only the four cells of its block that lie inside the
        // grid.
        for (int i = column - 1; i <= column + 1; ++i)
            for (int j = row - 1; j <= row + 1; ++j)
                map.set(i, j, node->id(), node->name());
    }
    return map;
}

MapCell MapCellOfStick(int stickX, int stickY)
{
    return {gridPosition(stickX, 0, 65535), gridPosition(stickY, 0, 65535)};
}

MapSoundPosition SoundPositionOfCell(MapCell cell)
{
    // Cell 4 is the middle and maps to 0; column 6 gives (6 - 4) / 4 = 0.5.
    return {float(cell.column - 4) / 4.0f, float(cell.row - 4) / 4.0f};
}

} // namespace analysis
