#pragma once

#include "model/diagramstate.h"

#include <QSet>

#include <optional>
#include <vector>

namespace editing {

/// What an edit changed in the lists of the diagram, so that undo and redo put them back
/// exactly: the links and children of each node it touched, before and after, and what it
/// added to or took from the registries. The items those lists name are never freed while
/// the diagram is open (the state owns the nodes, each node its links), so putting a list
/// back never brings back a dangling pointer.
class EditRecord
{
public:
    /// Call before the node's connections, ends or exits change; a second call is ignored.
    void keepLinks(model::CNode &node);
    /// Call before the node's children change.
    void keepChildren(model::CNode &node);
    /// Appends the node to nodeRegistry and nodeIndex under its id; false when either
    /// already holds that id (nothing is added then).
    bool addToRegistries(model::DiagramState &state, model::CNode &node);
    /// Takes the items out of nodeRegistry and nodeIndex.
    void takeFromRegistries(model::DiagramState &state, const QSet<const model::CDiagramItem *> &items);
    /// Records the lists as the edit left them.
    void finish();

    void restoreBefore(model::DiagramState &state);
    void restoreAfter(model::DiagramState &state);

private:
    struct NodeLists {
        model::CNode *node;
        std::optional<model::CNode::Links> linksBefore;
        std::optional<model::CNode::Links> linksAfter;
        std::optional<model::NodeList> childrenBefore;
        std::optional<model::NodeList> childrenAfter;
    };
    NodeLists &entryFor(model::CNode &node);
    void takeAgain(model::DiagramState &state);

    std::vector<NodeLists> m_nodes;
    std::vector<model::CNode *> m_added;
    QSet<const model::CDiagramItem *> m_takenItems;
    std::vector<model::NodeList::Taken> m_registryTaken;
    std::vector<model::ItemIndex::Taken> m_indexTaken;
};

} // namespace editing
