#include "analysis/runloadpasses.h"

#include "analysis/childordering.h"
#include "analysis/determinename.h"
#include "analysis/itemindex.h"
#include "analysis/layoutsequencediagramnodes.h"
#include "analysis/linklifelines.h"
#include "analysis/parallelslices.h"
#include "analysis/spatialrelations.h"
#include "model/textliterals.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace analysis {

using namespace model::literals;

using model::CNode;

namespace {

// Enough lookups in flight to hide a cache miss, few enough that what was fetched for
// the first is still cached when it is used.
constexpr size_t kBatchNodes = 32;
// Nodes per slice handed to a thread.
constexpr size_t kSliceNodes = 1024;

// A node whose connections are named and whose directions are filed, with up to two
// nodes its connections are likely to lead to (a message node's neighbours in its
// collaboration's list, where the links of the layout lead).
struct PlaceWork {
    CNode *node = nullptr;
    std::array<const CNode *, 2> near{};
};

// The near node a connection leads to, if its target is that node's id string itself:
// with every id in the index once, looking that id up finds that node.
const model::CDiagramItem *nearTarget(const model::CConnection &connection, const PlaceWork &work)
{
    const QString &target = connection.target;
    for (const CNode *near : work.near) {
        if (near && !target.isEmpty() && target.constData() == near->id().constData()
            && target.size() == near->id().size())
            return near;
    }
    return nullptr;
}

// Connection names and directions for a run of nodes. Each connection's target is
// looked up once and serves both its name and the node's directions. Targets lie anywhere
// in the index, so lookups go in batches of nodes with their memory fetched ahead;
// neither naming nor directions change the index, so looking up ahead finds what looking
// up in turn would.
void NameAndPlace(std::span<const PlaceWork> nodes, const model::ItemIndex &index, std::vector<QString> &replacedNames)
{
    std::vector<size_t> hashes;
    std::vector<const model::CDiagramItem *> targets;
    for (size_t start = 0; start < nodes.size(); start += kBatchNodes) {
        const size_t end = std::min(nodes.size(), start + kBatchNodes);
        // Each node, its list of connections and each connection lie in memory of their
        // own: fetch each level for the whole batch before reading the next.
        for (size_t i = start; i < end; ++i)
            __builtin_prefetch(nodes[i].node);
        for (size_t i = start; i < end; ++i)
            nodes[i].node->connections().prefetchEntries();
        for (size_t i = start; i < end; ++i) {
            for (const auto &entry : nodes[i].node->connections().entries())
                __builtin_prefetch(entry.item.get());
        }
        for (size_t i = start; i < end; ++i) {
            for (const auto &connection : nodes[i].node->connections())
                __builtin_prefetch(connection->target.constData());
        }
        // A target that is a near node needs no lookup; the others are looked up.
        targets.clear();
        hashes.clear();
        for (size_t i = start; i < end; ++i) {
            for (const auto &connection : nodes[i].node->connections()) {
                const model::CDiagramItem *near = nearTarget(*connection, nodes[i]);
                targets.push_back(near);
                hashes.push_back(near ? 0 : index.hashOf(connection->target));
                if (!near)
                    index.prefetch(hashes.back(), 0);
            }
        }
        for (int step = 1; step <= 2; ++step) {
            for (size_t k = 0; k < hashes.size(); ++k) {
                if (!targets[k])
                    index.prefetch(hashes[k], step);
            }
        }
        size_t next = 0;
        for (size_t i = start; i < end; ++i) {
            for (const auto &connection : nodes[i].node->connections()) {
                if (!targets[next])
                    targets[next] = index.lookup(connection->target, hashes[next]);
                ++next;
            }
        }
        // Names and directions read each target's name.
        for (const model::CDiagramItem *target : targets) {
            if (target)
                __builtin_prefetch(target->name().constData());
        }
        next = 0;
        for (size_t i = start; i < end; ++i) {
            CNode &node = *nodes[i].node;
            const auto connections = node.connections().entries();
            const std::span<const model::CDiagramItem *const> found(targets.data() + next, connections.size());
            next += connections.size();
            for (size_t k = 0; k < connections.size(); ++k) {
                if (!found[k])
                    continue; // a connection to nothing known keeps its name
                // The name being replaced is often shared with other connections (all
                // links along one stretch of a lifeline start with its name), whose
                // count other threads change too: set it aside to let go of later.
                model::CConnection &connection = *connections[k].item;
                replacedNames.push_back(std::move(connection.name));
                DetermineName(connection, found[k]);
            }
            if (node.location().placed())
                CalculateDirections(node, index, found);
        }
    }
}

// The nodes whose connections are named and directions filed: every node of the registry.
// When the registry holds exactly the tree's nodes, each once, the children of each
// collaboration come first, in the order of its list, each with its neighbours there: a
// neighbour is then the target of most of a message node's connections, found without a
// lookup and still in the cache from the node before.
std::vector<PlaceWork> PlaceOrder(const model::NodeList &registry, const std::vector<CNode *> &collaborations,
                                  bool registryIsTree)
{
    const auto nodes = registry.entries();
    std::vector<PlaceWork> work;
    work.reserve(nodes.size());
    const auto inRegistryOrder = [&] {
        work.clear();
        for (const auto &entry : nodes)
            work.push_back({entry.item.get(), {}});
    };
    if (!registryIsTree) {
        inRegistryOrder();
        return work;
    }
    for (const CNode *collaboration : collaborations) {
        const auto children = collaboration->childNodes().entries();
        for (size_t i = 0; i < children.size(); ++i) {
            CNode *child = children[i].item.get();
            if (child->parent() != collaboration)
                continue; // filed where its parent is, below
            work.push_back({child,
                            {i > 0 ? children[i - 1].item.get() : nullptr,
                             i + 1 < children.size() ? children[i + 1].item.get() : nullptr}});
        }
    }
    const size_t inLists = work.size();
    struct Rest {
        std::vector<PlaceWork> nodes;
        size_t left = 0; // nodes whose parent is a collaboration
    };
    const auto rest = ForEachSliceInto<Rest>(nodes.size(), kSliceNodes, [&](Rest &mine, size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            CNode *node = nodes[i].item.get();
            const CNode *parent = node->parent();
            if (parent && parent->nodeType() == u"Collaboration"_sv)
                ++mine.left;
            else
                mine.nodes.push_back({node, {}});
        }
    });
    // Each registered node with a collaboration for its parent must have been found in
    // that collaboration's list, once; a tree put together otherwise takes the plain order.
    size_t left = 0;
    for (const Rest &slice : rest)
        left += slice.left;
    if (left != inLists) {
        inRegistryOrder();
        return work;
    }
    for (const Rest &slice : rest)
        work.insert(work.end(), slice.nodes.begin(), slice.nodes.end());
    return work;
}

struct PassNodes {
    std::vector<CNode *> diagrams;         // pass 4: their children are ordered
    std::vector<CNode *> collaborations;   // pass 5: laid out and linked along lifelines
    std::vector<CNode *> sequenceDiagrams; // pass 6: objects linked to their messages
    std::vector<CNode *> withEnds;         // pass 7: named from their ends
};

PassNodes PickPassNodes(std::span<const model::NodeList::Entry> nodes)
{
    const auto pick = [&](PassNodes &mine, size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            CNode *node = nodes[i].item.get();
            if (node->isDiagram())
                mine.diagrams.push_back(node);
            if (node->nodeType() == u"Collaboration"_sv)
                mine.collaborations.push_back(node);
            if (node->nodeType() == u"Sequence Diagram"_sv)
                mine.sequenceDiagrams.push_back(node);
            if (node->hasConnectionEnds())
                mine.withEnds.push_back(node);
        }
    };
    const auto slices = ForEachSliceInto<PassNodes>(nodes.size(), kSliceNodes, pick);
    PassNodes all;
    for (const PassNodes &slice : slices) {
        all.diagrams.insert(all.diagrams.end(), slice.diagrams.begin(), slice.diagrams.end());
        all.collaborations.insert(all.collaborations.end(), slice.collaborations.begin(), slice.collaborations.end());
        all.sequenceDiagrams.insert(all.sequenceDiagrams.end(), slice.sequenceDiagrams.begin(),
                                    slice.sequenceDiagrams.end());
        all.withEnds.insert(all.withEnds.end(), slice.withEnds.begin(), slice.withEnds.end());
    }
    return all;
}

// Items without a name before pass 7, in the index's order: pass 8 names those still
// without one when it comes to them.
std::vector<model::CDiagramItem *> PickUnnamed(std::span<const model::ItemIndex::Entry> items)
{
    using Items = std::vector<model::CDiagramItem *>;
    const auto slices = ForEachSliceInto<Items>(items.size(), kSliceNodes, [&](Items &mine, size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            if (items[i].item->name().isEmpty())
                mine.push_back(items[i].item.get());
        }
    });
    std::vector<model::CDiagramItem *> all;
    for (const auto &slice : slices)
        all.insert(all.end(), slice.begin(), slice.end());
    return all;
}

// What each item is named from: for an end, `first` is its target.
template <typename Item>
std::vector<NameSources> ResolveSources(const std::vector<Item *> &items, const model::ItemIndex &index)
{
    std::vector<NameSources> sources(items.size());
    ForEachSlice(items.size(), kSliceNodes, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const model::CDiagramItem &item = *items[i];
            sources[i] = item.isConnectionEnd()
                ? NameSources{index.lookup(static_cast<const model::CConnectionEnd &>(item).target), nullptr}
                : ResolveNameSources(static_cast<const CNode &>(item), index);
        }
    });
    return sources;
}

// Names are given in order but read items anywhere in the tree: while item i is named,
// the memory of the items some steps ahead, and then of their sources' names, is asked for.
template <typename Item>
void FetchAhead(const std::vector<Item *> &items, const std::vector<NameSources> &sources, size_t i)
{
    constexpr size_t kItemsAhead = 16;
    constexpr size_t kNamesAhead = 8;
    if (i + kItemsAhead < items.size()) {
        const NameSources &later = sources[i + kItemsAhead];
        __builtin_prefetch(items[i + kItemsAhead]);
        if (later.first)
            __builtin_prefetch(later.first);
        if (later.second)
            __builtin_prefetch(later.second);
    }
    if (i + kNamesAhead < items.size()) {
        const NameSources &soon = sources[i + kNamesAhead];
        if (soon.first)
            __builtin_prefetch(soon.first->name().constData());
        if (soon.second)
            __builtin_prefetch(soon.second->name().constData());
    }
}

std::optional<QString> NameFrom(const model::CDiagramItem &item, const NameSources &sources)
{
    return item.isConnectionEnd() ? EndNameFrom(static_cast<const model::CConnectionEnd &>(item), sources.first)
                                  : NodeNameFrom(static_cast<const CNode &>(item), sources);
}

void GiveName(model::CDiagramItem &item, const QString &name)
{
    if (item.isConnectionEnd())
        static_cast<model::CConnectionEnd &>(item).setName(name);
    else
        static_cast<CNode &>(item).setNodeName(name);
}

// Gives each item the name DetermineName gives it, in order, as passes 7 and 8 do: a name
// given early is read by what is named later. An item whose sources' names no naming of
// the pass can change (`settled`) gets the same name at any time, so those names are
// worked out side by side first and only handed over in order; the others are worked out
// at their turn. `onlyUnnamed`: an item named by the time its turn comes is left alone.
template <typename Item, typename Settled>
void NameInOrder(const std::vector<Item *> &items, const std::vector<NameSources> &sources, Settled settled,
                 bool onlyUnnamed)
{
    std::vector<std::optional<QString>> early(items.size());
    std::vector<char> workedOut(items.size(), 0);
    const auto workOut = [&](size_t &waiting, size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            if (settled(sources[i].first) && settled(sources[i].second)) {
                early[i] = NameFrom(*items[i], sources[i]);
                workedOut[i] = 1;
            } else {
                ++waiting;
            }
        }
    };
    const auto waiting = ForEachSliceInto<size_t>(items.size(), kSliceNodes, workOut);
    // When every name was worked out, no item is named from another of the pass (one
    // would not be settled): the names can be given side by side too.
    if (std::all_of(waiting.begin(), waiting.end(), [](size_t count) { return count == 0; })) {
        ForEachSlice(items.size(), kSliceNodes, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) {
                Item &item = *items[i];
                if (early[i] && (!onlyUnnamed || item.name().isEmpty()))
                    GiveName(item, *early[i]);
            }
        });
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        FetchAhead(items, sources, i);
        Item &item = *items[i];
        if (onlyUnnamed && !item.name().isEmpty())
            continue;
        if (!workedOut[i]) {
            if (auto name = NameFrom(item, sources[i]))
                GiveName(item, *name);
        } else if (early[i]) {
            GiveName(item, *early[i]);
        }
    }
}

} // namespace

void RunLoadPasses(const model::NodePointer &root, bool renameRoot, model::DiagramState &state,
                   model::IdSource &ids)
{
    if (renameRoot)
        root->RenameAsDiagram();

    // The reader's index goes: it holds the same nodes, so letting go of it only counts
    // down references scattered over the whole tree, which slices do side by side.
    IndexedTree tree;
    model::ItemIndex readerIndex = std::exchange(state.nodeIndex, BuildItemIndex(*root, tree));
    readerIndex.clearInSlices([](size_t count, const auto &work) { ForEachSlice(count, kSliceNodes, work); });
    // Lookups from several threads at once must not build the key index.
    state.nodeIndex.prepareLookups();

    // No pass adds nodes, and none changes what picks the nodes of another (types and
    // ends): the nodes of passes 4 to 7 are picked in one walk over the registry, side by
    // side, and keep its reading order (children before parents).
    const model::NodeList &registry = state.nodeRegistry;
    const PassNodes picked = PickPassNodes(registry.entries());

    // Ordering a collaboration reorders its own list and reads only its children;
    // nothing else orders that list but an enclosing diagram's walk, which comes later in
    // the registry anyway. So collaborations are ordered first, side by side, then every
    // other diagram in turn.
    ForEachSlice(picked.collaborations.size(), 1, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            OrderChildren(*picked.collaborations[i], state.diagramKind);
    });
    for (CNode *node : picked.diagrams) {
        if (node->nodeType() != u"Collaboration"_sv)
            OrderChildren(*node, state.diagramKind);
    }

    // Each layout places and links only the collaboration's own children.
    std::vector<quint32> ticks;
    for (size_t i = 0; i < picked.collaborations.size(); ++i)
        ticks.push_back(ids.tickCount());
    ForEachSlice(picked.collaborations.size(), 1, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            LayoutSequenceDiagramNodes(*picked.collaborations[i], ticks[i]);
    });

    if (!picked.sequenceDiagrams.empty()) {
        const MessageNodeIndex messages(registry);
        for (CNode *node : picked.sequenceDiagrams)
            LinkLifelines(*node, messages, ids);
    }

    // What each item of passes 7 and 8 is named from is looked up first, side by side
    // (naming changes no list and no index).
    // Pass 7 renames only nodes with ends and without a name of their own.
    const auto withEnds = ResolveSources(picked.withEnds, state.nodeIndex);
    NameInOrder(
        picked.withEnds, withEnds,
        [](const model::CDiagramItem *source) {
            if (!source || source->isConnectionEnd())
                return true;
            const auto &node = static_cast<const CNode &>(*source);
            return node.hasExplicitName() || !node.hasConnectionEnds();
        },
        false);

    // Pass 8 names only items still without a name.
    const std::vector<model::CDiagramItem *> unnamed = PickUnnamed(state.nodeIndex.entries());
    const auto unnamedSources = ResolveSources(unnamed, state.nodeIndex);
    NameInOrder(
        unnamed, unnamedSources,
        [](const model::CDiagramItem *source) { return !source || !source->name().isEmpty(); }, true);

    // Connection names and directions, node by node: neither reads what the other writes
    // (names of connections; the direction tables), so doing both for one node before the
    // next gives the same result as two walks and finds that node's targets still in the
    // cache. Directions use the complete list of every node and end: the index of pass 3,
    // which still holds the children the ordering left out of their lists.
    const model::ItemIndex &index = state.nodeIndex;
    // With no id repeated, and as many nodes registered as the tree holds (the reader
    // registers each node it makes), the registry holds exactly the tree's nodes.
    const bool registryIsTree = tree.everyIdOnce && tree.nodes == size_t(registry.count());
    const std::vector<PlaceWork> work = PlaceOrder(registry, picked.collaborations, registryIsTree);
    // Each node writes only its own connections' names and its own tables, reading of
    // other items only names, types and positions: slices of nodes run side by side, in
    // any order.
    auto replacedNames = ForEachSliceInto<std::vector<QString>>(
        work.size(), kSliceNodes, [&](std::vector<QString> &replaced, size_t begin, size_t end) {
            NameAndPlace(std::span<const PlaceWork>(work).subspan(begin, end - begin), index, replaced);
        });
    // The replaced names are let go of here, on one thread.
    replacedNames.clear();
}

} // namespace analysis
