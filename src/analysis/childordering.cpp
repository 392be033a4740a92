/*
 * Sorts a diagram node's children into reading order by a rule chosen from the node's type, its
 * first child's type and the family of the document. OrderChildren passes nodes with two or more
 * children to OrderByKind, which asks DiagramKindOf for the rule and applies it. Only the state
 * rule sends the children on to be ordered in turn. The use case and state rules build a new list
 * and swap it in, while the box and pointer rule moves one child within the existing list.
 */
#include "analysis/childordering.h"

#include "analysis/timedchildren.h"
#include "model/diagramstate.h"
#include "model/textliterals.h"

#include <QSet>

#include <vector>

namespace analysis {

using namespace model::literals;

using model::CNode;
using model::NodeList;

QString DiagramKindOf(const CNode &node, int diagramKind)
{
    // Tested before the family, so a collaboration is read as a sequence in a box and pointer
    // document too.
    if (node.nodeType() == u"Collaboration"_sv)
        return QStringLiteral("Sequence Diagram");
    if (diagramKind == model::BoxAndPointerDiagram)
        return QStringLiteral("Box and Pointer Diagram");
    // Positions count from 1. A node without children is judged by its own type instead.
    const auto first = node.childNodes().at(1);
    const QString &deciding = first ? first->nodeType() : node.nodeType();
    if (deciding == u"Actor"_sv || deciding == u"UseCase"_sv)
        return QStringLiteral("Use Case Diagram");
    if (deciding == u"CompositeState"_sv || deciding == u"Pseudostate"_sv || deciding == u"FinalState"_sv
        || deciding == u"SimpleState"_sv)
        return QStringLiteral("State Diagram");
    return QString();
}

void OrderChildren(CNode &node, int diagramKind)
{
    // This also skips the descent made by OrderByKind: with a single composite child, the states
    // inside that child keep their order.
    if (node.childNodes().count() < 2)
        return;
    OrderByKind(node, diagramKind);
}

namespace {

// Moves the first child marked as starting point to position 1 and keeps the rest in order: A, B,
// S, C becomes S, A, B, C. Further marked children stay where they are.
void moveStartingPointToFront(CNode &node)
{
    NodeList &children = node.childNodes();
    for (int position = 1; position <= children.count(); ++position) {
        const auto child = children.at(position);
        if (!child->isStartingPoint)
            continue;
        if (position > 1) {
            // Read before the removal, after which this position belongs to the next child.
            const QString key = children.keyAt(position);
            children.removeAt(position);
            children.insertAt1(1, child, key);
        }
        return;
    }
}

// One pass per type keeps the document order within the actors and within the use cases.
void orderUseCases(CNode &node)
{
    NodeList ordered;
    const auto &entries = node.childNodes().entries();
    ordered.reserve(int(entries.size()));
    for (const auto &entry : entries) {
        if (entry.item->nodeType() == u"Actor"_sv)
            ordered.add(entry.item, entry.key);
    }
    for (const auto &entry : entries) {
        if (entry.item->nodeType() == u"UseCase"_sv)
            ordered.add(entry.item, entry.key);
    }
    // Left out of the reading order but still part of the diagram: remember them so that
    // saving keeps them.
    for (const auto &entry : entries) {
        const QString &type = entry.item->nodeType();
        if (type != u"Actor"_sv && type != u"UseCase"_sv)
            node.addDroppedChildID(entry.item->id());
    }
    // The swap comes last because all three passes read the old children.
    node.setChildNodes(std::move(ordered));
}

// Each child is first, last or neither, so the three passes leave none out and nothing has to be
// recorded as dropped. Last, A, first, B becomes first, A, B, last.
void orderStates(CNode &node)
{
    NodeList ordered;
    const auto &entries = node.childNodes().entries();
    ordered.reserve(int(entries.size()));
    for (const auto &entry : entries) {
        if (entry.item->isFirstState())
            ordered.add(entry.item, entry.key);
    }
    for (const auto &entry : entries) {
        if (!entry.item->isFirstState() && !entry.item->isLastState())
            ordered.add(entry.item, entry.key);
    }
    for (const auto &entry : entries) {
        if (entry.item->isLastState())
            ordered.add(entry.item, entry.key);
    }
    node.setChildNodes(std::move(ordered));
}

} // namespace

void OrderSequenceChildren(CNode &node)
{
    // The steps work on a separate list, each on the order left by the one before; the node
    // changes only in the final call.
    std::vector<TimedChild> children = ReadTimedChildren(node);
    SortByTime(children, UnreadableTime::CountAsZero);
    GroupByLifeline(children);
    MoveSendersBeforeRecipients(children);
    ReplaceChildren(node, children);
}

void OrderByKind(CNode &node, int diagramKind)
{
    // Composite states nest; a work list instead of recursion keeps deep documents off
    // the call stack, and the visited set keeps a malformed tree from looping.
    std::vector<CNode *> pending{&node};
    QSet<const CNode *> visited;
    while (!pending.empty()) {
        CNode &current = *pending.back();
        pending.pop_back();
        if (visited.contains(&current))
            continue;
        visited.insert(&current);
        // Decided before the children move, since the rule depends on which child is first.
        const QString kind = DiagramKindOf(current, diagramKind);
        if (kind == u"Box and Pointer Diagram"_sv) {
            moveStartingPointToFront(current);
        } else if (kind == u"Use Case Diagram"_sv) {
            orderUseCases(current);
        } else if (kind == u"State Diagram"_sv) {
            orderStates(current);
            // Fetched after orderStates, which has replaced the list. Pushing in reverse makes the
            // first child the next one popped.
            const auto &entries = current.childNodes().entries();
            for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                pending.push_back(it->item);
        } else if (kind == u"Sequence Diagram"_sv) {
            OrderSequenceChildren(current);
        }
    }
}

} // namespace analysis
