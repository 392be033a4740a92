#include "analysis/runloadpasses.h"

#include "analysis/childordering.h"
#include "analysis/determinename.h"
#include "analysis/layoutsequencediagramnodes.h"
#include "analysis/linklifelines.h"
#include "analysis/namingorder.h"
#include "analysis/spatialrelations.h"
#include "model/textliterals.h"

#include <optional>

namespace analysis {

using namespace model::literals;

using model::CNode;

namespace {

/// Counts the nodes the passes have dealt with and tells the progress every few thousand.
class PassMeter
{
public:
    PassMeter(const PassProgress &progress, qsizetype steps) : m_progress(progress), m_steps(qMax<qsizetype>(1, steps)) {}

    /// One node dealt with; false once the progress has answered false.
    bool step() { return advance(1); }
    /// So many nodes dealt with at once.
    bool advance(qsizetype nodes)
    {
        if (!m_progress)
            return true;
        const qsizetype before = m_done;
        m_done += nodes;
        if (m_done / kStepsPerReport == before / kStepsPerReport)
            return true;
        return m_progress(int(qMin<qsizetype>(100, m_done * 100 / m_steps)));
    }

private:
    static constexpr qsizetype kStepsPerReport = 2048;
    const PassProgress &m_progress;
    qsizetype m_steps;
    qsizetype m_done = 0;
};

} // namespace

bool RunLoadPasses(CNode &root, bool renameRoot, model::DiagramState &state, model::IdSource &ids,
                   const PassProgress &progress)
{
    if (renameRoot)
        root.RenameAsDiagram();

    state.nodeIndex = root.allNodes();
    const model::ItemIndex &index = state.nodeIndex;

    // No pass adds nodes; every pass walks the registry in its reading order (children
    // before parents).
    const model::NodeList &registry = state.nodeRegistry;
    // Four passes over the registry, the naming of relationship nodes and that of the rest.
    PassMeter meter(progress, 5 * registry.count() + index.count());

    for (CNode *node : registry) {
        if (!meter.step())
            return false;
        if (node->isDiagram())
            OrderChildren(*node, state.diagramKind);
    }

    for (CNode *node : registry) {
        if (!meter.step())
            return false;
        if (node->nodeType() == u"Collaboration"_sv)
            LayoutSequenceDiagramNodes(*node, ids);
    }

    std::optional<MessageNodeIndex> messages;
    for (CNode *node : registry) {
        if (!meter.step())
            return false;
        if (node->nodeType() != u"Sequence Diagram"_sv)
            continue;
        if (!messages)
            messages.emplace(registry);
        LinkLifelines(*node, *messages, ids);
    }

    // Relationship nodes, then every item still unnamed. A name built from another item's
    // name waits for that one, so that the names do not depend on the order of the
    // document, which a save changes to the reading order.
    std::vector<model::CDiagramItem *> unnamed;
    for (CNode *node : registry) {
        if (node->hasConnectionEnds())
            unnamed.push_back(node);
    }
    NameInDependencyOrder(unnamed, index);
    if (!meter.advance(registry.count()))
        return false;
    unnamed.clear();
    for (model::CDiagramItem *item : index) {
        if (item->name().isEmpty())
            unnamed.push_back(item);
    }
    NameInDependencyOrder(unnamed, index);
    if (!meter.advance(index.count()))
        return false;

    // Directions use the complete list of every node and end: the index made above, which
    // still holds the children the ordering left out of their lists.
    for (CNode *node : registry) {
        if (!meter.step())
            return false;
        for (model::CConnection *connection : node->connections())
            DetermineName(*connection, *node, index);
        if (node->location().placed())
            CalculateDirections(*node, index);
    }
    return true;
}

} // namespace analysis
