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

void RunLoadPasses(CNode &root, bool renameRoot, model::DiagramState &state, model::IdSource &ids)
{
    if (renameRoot)
        root.RenameAsDiagram();

    state.nodeIndex = root.allNodes();
    const model::ItemIndex &index = state.nodeIndex;

    // No pass adds nodes; every pass walks the registry in its reading order (children
    // before parents).
    const model::NodeList &registry = state.nodeRegistry;

    for (CNode *node : registry) {
        if (node->isDiagram())
            OrderChildren(*node, state.diagramKind);
    }

    for (CNode *node : registry) {
        if (node->nodeType() == u"Collaboration"_sv)
            LayoutSequenceDiagramNodes(*node, ids);
    }

    std::optional<MessageNodeIndex> messages;
    for (CNode *node : registry) {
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
    unnamed.clear();
    for (model::CDiagramItem *item : index) {
        if (item->name().isEmpty())
            unnamed.push_back(item);
    }
    NameInDependencyOrder(unnamed, index);

    // Directions use the complete list of every node and end: the index made above, which
    // still holds the children the ordering left out of their lists.
    for (CNode *node : registry) {
        for (model::CConnection *connection : node->connections())
            DetermineName(*connection, *node, index);
        if (node->location().placed())
            CalculateDirections(*node, index);
    }
}

} // namespace analysis
