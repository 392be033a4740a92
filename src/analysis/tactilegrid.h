#pragma once

#include "devices/itactilegrid.h"
#include "model/cnode.h"

#include <QString>

#include <array>

namespace analysis {

using AxisList = model::KeyedList<const model::CNode>;

/// The tactile tablet's grid: a window of up to seven of the current node's siblings (the
/// axis) standing for both the rows and the columns of a 10 x 10 grid, with per-position
/// locks and the short command language typed into the main window between two Ctrl+F12.
/// A cell query lists the connections from the row's node to the column's node.
class TactileGrid final : public devices::ITactileGrid
{
public:
    static constexpr int kAxisLength = 7;

    /// The nodes on the axis, position 1 first.
    const AxisList &axis() const { return m_axis; }
    /// Takes the axis from the node's siblings (or the node alone at the root), unlocked,
    /// starting at the first sibling.
    void GenerateAxis(const model::CNode *currentNode) override;
    /// Moves the window of seven by one candidate; false when it would leave the candidates.
    bool ShiftAxis(int direction) override;
    /// Inverts the lock of axis position 1..length; false outside that range.
    bool ToggleLockNode(int index);
    void BufferClear() override;
    void BufferAdd(int characterCode) override;
    /// Carries out the typed command and empties the buffer: true for the select ("S"),
    /// clear ("C") and lock commands, false for a cell query or a command left pending.
    bool BufferExecute(const model::ItemIndex &entire) override;
    QString information() const override { return m_information; }
    /// The lock request waiting for a position (0: none).
    int pendingLock() const { return m_pendingLock; }
    bool isLocked(int position) const;

private:
    void RebuildAxis();
    void ClearAxisLocks(int n);
    void DescribeCell(int column, int row, const model::ItemIndex &entire);

    AxisList m_axis;
    AxisList m_axisCandidates;
    int m_axisStart = 1;
    std::array<bool, kAxisLength + 1> m_axisLocks{};
    QString m_commandBuffer;
    int m_pendingLock = 0;
    QString m_information;
};

} // namespace analysis
