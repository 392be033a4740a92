#pragma once

#include "model/cdiagramitem.h"

#include <QString>

#include <array>

namespace model {
class CNode;
}

namespace analysis {

/// The nodes a diagram node leads to, laid out on a 9 × 9 grid by their drawing positions:
/// column 0 holds the smallest x, column 8 the largest; row 0 the smallest y.
class DiagramMap
{
public:
    static constexpr int Size = 9;

    /// Id and name of the node occupying a cell; empty outside the grid or for a free cell.
    const QString &idAt(int column, int row) const;
    const QString &nameAt(int column, int row) const;
    void set(int column, int row, const QString &id, const QString &name);
    void clear();

private:
    static bool inside(int column, int row) { return column >= 0 && column < Size && row >= 0 && row < Size; }
    std::array<QString, Size * Size> m_ids;
    std::array<QString, Size * Size> m_names;
};

/// Lays out the nodes `current`'s exits lead to (a connection end stands for the node
/// holding it; each node once, in exit order). Unplaced nodes are left off. Each node marks
/// its cell and the cells around it; a later node overwrites an earlier one.
DiagramMap GenerateMap(const model::CNode &current, const model::ItemIndex &nodeIndex);

/// The map cell a stick position points at: 0..65535 on each axis to 0..8, halves to even.
struct MapCell {
    int column = 0;
    int row = 0;
    friend bool operator==(const MapCell &, const MapCell &) = default;
};
MapCell MapCellOfStick(int stickX, int stickY);

/// Where the cue for a cell sounds: x −1 (left) .. +1 (right), z −1 (top row, behind the
/// listener) .. +1 (bottom row, in front).
struct MapSoundPosition {
    float x = 0.0f;
    float z = 0.0f;
};
MapSoundPosition SoundPositionOfCell(MapCell cell);

} // namespace analysis
