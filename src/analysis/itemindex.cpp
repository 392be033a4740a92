#include "analysis/itemindex.h"

#include "analysis/parallelslices.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace analysis {

namespace {

using Entry = model::ItemIndex::Entry;

// Pieces of the walk per slice, and how far the walk is cut up.
constexpr size_t kSlice = 256;
constexpr size_t kEnoughPieces = 4096;
constexpr int kMaxLevels = 4;

struct Piece {
    const model::CNode *node;
    enum Kind { Self, Subtree, Ends } kind;
};

struct Collected {
    std::vector<Entry> entries;
    std::vector<size_t> hashes;
    size_t nodes = 0;

    void add(const QString &key, std::shared_ptr<model::CDiagramItem> item)
    {
        hashes.push_back(key.isEmpty() ? 0 : model::caseInsensitiveHash(key));
        entries.push_back(Entry{key, std::move(item)});
    }
    void addEnds(const model::CNode &node)
    {
        for (const auto &end : node.connectionEnds())
            add(end->id(), end);
    }
    void addNode(const model::CNode &node)
    {
        ++nodes;
        if (auto self = std::const_pointer_cast<model::CNode>(node.weak_from_this().lock()))
            add(node.id(), std::move(self));
    }
};

struct Frame {
    const model::CNode *node;
    size_t next;
};

// A subtree in the order of allNodes, walked with a stack of its own (kept by the caller
// from one subtree to the next) so that a deep tree cannot exhaust the thread's.
void collectSubtree(const model::CNode &top, Collected &out, std::vector<Frame> &stack)
{
    stack.assign(1, {&top, 0});
    out.addNode(top);
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const auto children = frame.node->childNodes().entries();
        if (frame.next < children.size()) {
            const model::CNode &child = *children[frame.next++].item;
            out.addNode(child);
            stack.push_back({&child, 0});
            continue;
        }
        out.addEnds(*frame.node);
        stack.pop_back();
    }
}

} // namespace

model::ItemIndex BuildItemIndex(const model::CNode &root)
{
    IndexedTree found;
    return BuildItemIndex(root, found);
}

model::ItemIndex BuildItemIndex(const model::CNode &root, IndexedTree &found)
{
    // The walk is cut into pieces whose outputs, put end to end, give the whole walk: a
    // node's own entry, a whole subtree, or a node's ends. Starting from the root as one
    // subtree, subtrees are opened up a level at a time until there are enough pieces to
    // share out (a model of a few large collaborations has its many nodes two levels down).
    std::vector<Piece> pieces{{&root, Piece::Subtree}};
    for (int level = 0; level < kMaxLevels && pieces.size() < kEnoughPieces; ++level) {
        std::vector<Piece> opened;
        bool changed = false;
        for (const Piece &piece : pieces) {
            if (piece.kind != Piece::Subtree || piece.node->childNodes().isEmpty()) {
                opened.push_back(piece);
                continue;
            }
            changed = true;
            opened.push_back({piece.node, Piece::Self});
            for (const auto &child : piece.node->childNodes())
                opened.push_back({child.get(), Piece::Subtree});
            opened.push_back({piece.node, Piece::Ends});
        }
        if (!changed)
            break;
        pieces.swap(opened);
    }

    auto slices = ForEachSliceInto<Collected>(pieces.size(), kSlice, [&](Collected &mine, size_t begin, size_t end) {
        std::vector<Frame> stack;
        // Most pieces are nodes scattered in memory: each is asked for some pieces ahead,
        // its id once the node itself has had time to arrive.
        constexpr size_t kNodeAhead = 8;
        constexpr size_t kIdAhead = 4;
        for (size_t i = begin; i < end; ++i) {
            if (i + kNodeAhead < end)
                __builtin_prefetch(pieces[i + kNodeAhead].node);
            if (i + kIdAhead < end)
                __builtin_prefetch(pieces[i + kIdAhead].node->id().constData());
            const Piece &piece = pieces[i];
            if (piece.kind == Piece::Self)
                mine.addNode(*piece.node);
            else if (piece.kind == Piece::Ends)
                mine.addEnds(*piece.node);
            else
                collectSubtree(*piece.node, mine, stack);
        }
    });
    // The slices' outputs are put end to end side by side, each at its own offset.
    std::vector<size_t> offsets;
    offsets.reserve(slices.size());
    size_t total = 0;
    found.nodes = 0;
    for (const Collected &slice : slices) {
        offsets.push_back(total);
        total += slice.entries.size();
        found.nodes += slice.nodes;
    }
    Collected all;
    all.entries.resize(total);
    all.hashes.resize(total);
    ForEachSlice(slices.size(), 1, [&](size_t begin, size_t end) {
        for (size_t s = begin; s < end; ++s) {
            Collected &slice = slices[s];
            std::move(slice.entries.begin(), slice.entries.end(), all.entries.begin() + ptrdiff_t(offsets[s]));
            std::copy(slice.hashes.begin(), slice.hashes.end(), all.hashes.begin() + ptrdiff_t(offsets[s]));
            slice.entries = {};
            slice.hashes = {};
        }
    });
    model::ItemIndex index = model::ItemIndex::fromHashed(std::move(all.entries), all.hashes);
    // Entries without an id are kept too: only repeated ids are left out.
    found.everyIdOnce = size_t(index.count()) == total;
    return index;
}

} // namespace analysis
