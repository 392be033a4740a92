/*
 * Keeps a window of up to seven sibling nodes that serves as both axes of a grid, and describes
 * the connections where a row and a column meet. Typed characters gather in a buffer until
 * BufferExecute reads them as a lock command or a cell. Changing the window, or its locks through
 * a command, goes through RebuildAxis, which carries locked nodes over from the axis before.
 */
#include "tactilegrid.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace analysis {

namespace {

constexpr int kDigitZero = 48;

} // namespace

void TactileGrid::GenerateAxis(const model::CNode *currentNode)
{
    // Locks go first: otherwise RebuildAxis would carry nodes of the previous axis into the new
    // one. Without a current node the axis ends up empty.
    m_axisLocks.fill(false);
    m_axisCandidates.clear();
    if (currentNode) {
        if (const model::CNode *parent = currentNode->parent()) {
            for (const model::CNode *sibling : parent->childNodes())
                m_axisCandidates.add(sibling);
        } else {
            m_axisCandidates.add(currentNode);
        }
    }
    m_axisStart = 1;
    RebuildAxis();
}

void TactileGrid::RebuildAxis()
{
    // The old axis is copied before it is cleared, because locked positions take their node from
    // it. Positions count from 1 but this vector from 0. With the window starting at 3, position 2
    // normally shows candidate 4; when locked it keeps the node it had.
    std::vector<const model::CNode *> remembered;
    for (const model::CNode *node : m_axis)
        remembered.push_back(node);
    const int last = std::min(m_axisStart + kAxisLength - 1, m_axisCandidates.count());
    m_axis.clear();
    for (int i = m_axisStart; i <= last; ++i) {
        const int position = i - m_axisStart + 1;
        const bool keep = m_axisLocks[size_t(position)] && size_t(position) <= remembered.size();
        m_axis.add(keep ? remembered[size_t(position - 1)] : m_axisCandidates.at(i));
    }
}

bool TactileGrid::ShiftAxis(int direction)
{
    // A step below 1 stops at 1, but one past the far end is refused whole. With nine candidates
    // the start can reach 3 (3 + 7 - 1 = 9), while 4 is refused.
    int start = std::max(m_axisStart + direction, 1);
    // The window of seven stays inside the candidates; its last position may reach the last one.
    if (start + kAxisLength - 1 > m_axisCandidates.count())
        start = m_axisStart;
    if (start == m_axisStart)
        return false;
    m_axisStart = start;
    RebuildAxis();
    return true;
}

bool TactileGrid::ToggleLockNode(int index)
{
    // Bounded by the nodes shown, not by seven, so an empty position cannot be locked.
    if (index < 1 || index > m_axis.count())
        return false;
    m_axisLocks[size_t(index)] = !m_axisLocks[size_t(index)];
    // After unlocking, the rebuild puts the window's own candidate back at this position.
    RebuildAxis();
    return true;
}

bool TactileGrid::isLocked(int position) const
{
    return position >= 1 && position <= kAxisLength && m_axisLocks[size_t(position)];
}

void TactileGrid::ClearAxisLocks(int n)
{
    if (n != 1)
        return;
    m_axisLocks.fill(false);
    RebuildAxis();
}

void TactileGrid::BufferClear()
{
    m_commandBuffer.clear();
    m_information.clear();
}

void TactileGrid::BufferAdd(int characterCode)
{
    m_commandBuffer.append(QChar(char16_t(characterCode)));
}

bool TactileGrid::BufferExecute(const model::ItemIndex &entire)
{
    // The buffer is emptied before anything is decided, so every way out leaves it ready for the
    // next command.
    const QString buffer = std::exchange(m_commandBuffer, QString());
    // An empty buffer reads as a command of no kind: it describes no cell and toggles no lock.
    const int first = buffer.isEmpty() ? -1 : buffer.front().unicode() - kDigitZero;
    const int last = buffer.isEmpty() ? -1 : buffer.back().unicode() - kDigitZero;
    const bool select = buffer.startsWith(u'S');

    // With no lock request pending, "25" describes column 2, row 5, "S1" opens a request and "C1"
    // clears the locks. Describing a cell still answers false; its result is in m_information.
    if (m_pendingLock == 0) {
        if (select) {
            m_pendingLock = last;
            return true;
        }
        if (buffer.startsWith(u'C')) {
            ClearAxisLocks(last);
            return true;
        }
        if (!buffer.isEmpty())
            DescribeCell(first, last, entire);
        return false;
    }
    if (select) {
        // The same number again withdraws the request; another one replaces it.
        m_pendingLock = last == m_pendingLock ? 0 : last;
        return true;
    }
    // After "S1", typing "3" toggles axis position 4, since typed digits count from 0. Anything
    // else, even an empty buffer, also uses up the request.
    if (m_pendingLock == 1) {
        if (!buffer.isEmpty())
            ToggleLockNode(first + 1);
        m_pendingLock = 0;
        return true;
    }
    // A pending number other than 1 stays until another S command replaces or withdraws it.
    return false;
}

void TactileGrid::DescribeCell(int column, int row, const model::ItemIndex &entire)
{
    const int length = m_axis.count();
    // A cell outside the axis leaves the previous description standing.
    if (column < 0 || column > length - 1 || row < 0 || row > length - 1)
        return;
    const model::CNode *columnNode = m_axis.at(column + 1);
    const model::CNode *rowNode = m_axis.at(row + 1);
    const QString crlf = QStringLiteral("\r\n");
    m_information.clear();
    // Only the row node's own connections are listed, so swapping row and column can give a
    // different answer.
    for (const model::CConnection *connection : rowNode->connections()) {
        // A connection may lead to an end of another node's association; that node is the far one.
        const model::CDiagramItem *item = connection->targetItem(entire);
        QString farID = connection->target;
        if (item && item->isConnectionEnd()) {
            const auto *end = static_cast<const model::CConnectionEnd *>(item);
            if (end->parent())
                farID = end->parent()->id();
        }
        if (model::sameKey(farID, columnNode->id()))
            m_information += connection->name + crlf;
    }
    // Tested before the heading is prepended. An unnamed connection still adds a line break, so it
    // counts as found.
    if (m_information.isEmpty())
        m_information = QStringLiteral("No connection exists");
    m_information.prepend(QStringLiteral("Connections between ") + rowNode->displayName() + QStringLiteral(" and ")
                          + columnNode->displayName() + crlf);
}

} // namespace analysis
