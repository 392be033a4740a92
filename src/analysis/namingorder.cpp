/*
 * Names a list of items so that an item comes after those its name is read from. Each item becomes
 * a vertex with up to two edges to its sources, and a depth-first walk gathers the vertices into
 * groups that reach each other. A group is named as soon as it is complete, by which time the
 * sources outside it have their final names. A single item is named directly, while a ring goes
 * through nameRing.
 */
#include "analysis/namingorder.h"

#include "analysis/determinename.h"

#include <QHash>

#include <algorithm>

namespace analysis {

using model::CDiagramItem;

namespace {

void setName(CDiagramItem &item, const QString &name)
{
    if (item.isConnectionEnd())
        static_cast<model::CConnectionEnd &>(item).setName(name);
    else
        static_cast<model::CNode &>(item).setNodeName(name);
}

// Items that read each other's names: each is named from the names the others have now.
void nameRing(const std::vector<CDiagramItem *> &ring, const model::ItemIndex &index)
{
    std::vector<QString> names;
    names.reserve(ring.size());
    for (CDiagramItem *item : ring) {
        const QString before = item->name();
        DetermineName(*item, index);
        names.push_back(item->name());
        // Put the old name back so that the next member still reads it; the new names go in only
        // when all of them are known.
        setName(*item, before);
    }
    for (size_t i = 0; i < ring.size(); ++i)
        setName(*ring[i], names[i]);
}

} // namespace

// The items and the name sources among them form a graph; its strongly connected components
// (Tarjan's algorithm, without recursion: a chain of sources may be as long as the diagram)
// come out sources first.
void NameInDependencyOrder(const std::vector<CDiagramItem *> &items, const model::ItemIndex &index)
{
    const int count = int(items.size());
    QHash<const CDiagramItem *, int> position;
    position.reserve(count);
    for (int i = 0; i < count; ++i)
        position.insert(items[size_t(i)], i);

    // `order` is the visit number, -1 until visited; `low` is the smallest visit number found
    // reachable among vertices still on the stack; `sources` holds positions in `items`, with -1
    // for no source or one outside the list, which needs no ordering.
    struct Vertex {
        int order = -1;
        int low = 0;
        bool onStack = false;
        int sources[2] = {-1, -1};
    };
    std::vector<Vertex> vertices(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto sources = NameSourcesOf(*items[size_t(i)], index);
        for (int s = 0; s < 2; ++s)
            vertices[size_t(i)].sources[s] = sources[size_t(s)] ? position.value(sources[size_t(s)], -1) : -1;
    }

    int visited = 0;
    std::vector<int> stack;
    std::vector<std::pair<int, int>> walk; // vertex, next source to follow
    std::vector<CDiagramItem *> component;
    const auto enter = [&](int v) {
        vertices[size_t(v)].order = vertices[size_t(v)].low = visited++;
        vertices[size_t(v)].onStack = true;
        stack.push_back(v);
        walk.emplace_back(v, 0);
    };
    for (int start = 0; start < count; ++start) {
        if (vertices[size_t(start)].order >= 0)
            continue;
        enter(start);
        while (!walk.empty()) {
            const int v = walk.back().first;
            // This reference survives the calls to enter below, which grow `walk` and `stack` but
            // not `vertices`.
            Vertex &vertex = vertices[size_t(v)];
            if (walk.back().second < 2) {
                const int source = vertex.sources[walk.back().second++];
                if (source < 0)
                    continue;
                // A visited source that has left the stack is already named and must not lower
                // `low`; only one still on the stack closes a ring.
                if (vertices[size_t(source)].order < 0)
                    enter(source);
                else if (vertices[size_t(source)].onStack)
                    vertex.low = std::min(vertex.low, vertices[size_t(source)].order);
                continue;
            }
            walk.pop_back();
            if (!walk.empty()) {
                Vertex &caller = vertices[size_t(walk.back().first)];
                caller.low = std::min(caller.low, vertex.low);
            }
            // A lower `low` means the vertex belongs to a ring entered earlier, so it stays on the
            // stack until the walk returns to that ring's first vertex.
            if (vertex.low != vertex.order)
                continue;
            // If A reads B, B reads C and C reads B, they are visited as 0, 1 and 2. C's `low`
            // drops to 1 and C waits; B ends with `low` equal to its order and takes C off with it
            // as a ring; A follows alone.
            component.clear();
            int member;
            do {
                member = stack.back();
                stack.pop_back();
                vertices[size_t(member)].onStack = false;
                component.push_back(items[size_t(member)]);
            } while (member != v);
            if (component.size() == 1)
                DetermineName(*component.front(), index);
            else
                nameRing(component, index);
        }
    }
}

} // namespace analysis
