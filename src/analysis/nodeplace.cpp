/*
 * Works out where a node stands by following its parent links upwards and counting through two
 * child lists, its parent's and its own.
 */
#include "analysis/nodeplace.h"

namespace analysis {

using model::CNode;

NodePlace PlaceOfNode(const CNode &node, const ShownNode &shown)
{
    NodePlace place;
    for (const CNode *at = &node; at; at = at->parent())
        place.path.push_back(at);
    if (const CNode *parent = node.parent()) {
        // The default of 1 describes a root; with a parent, counting starts afresh. If the first
        // of three siblings is hidden, the second is 1 of 2.
        place.siblings = 0;
        for (const CNode *sibling : parent->childNodes()) {
            if (sibling != &node && !shown(*sibling))
                continue;
            ++place.siblings;
            if (sibling == &node)
                place.position = place.siblings;
        }
    }
    for (const CNode *child : node.childNodes())
        place.children += shown(*child) ? 1 : 0;
    place.connections = node.exits().count();
    return place;
}

} // namespace analysis
