#pragma once

#include "ihistory.h"

namespace model {
class DiagramState;
}

namespace mainwindow {

/// The browser-like back and forward lists of presented nodes, kept in the diagram state's
/// backStack and forwardStack (the top is the last entry).
class History final : public IHistory
{
public:
    explicit History(model::DiagramState &state) : m_state(state) {}

    /// Pushes the node unless it is already on top; a visit that follows the way forward uses
    /// that entry up, any other visit begins a new path and drops the forward list.
    void RecordVisit(const model::CNode *node) override;
    /// The node below the top, or empty with fewer than two entries; the top moves forward.
    QString GoBack(const model::CNode *node) override;
    /// The top of the forward list, left in place for RecordVisit to use up.
    QString GoForward(const model::CNode *node) override;
    QString BackTarget() const override;
    QString ForwardTarget() const override;

private:
    model::DiagramState &m_state;
};

} // namespace mainwindow
