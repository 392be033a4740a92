#include "analysis/itemindex.h"

#include "analysis/parallelslices.h"

#include <utility>
#include <vector>

namespace analysis {

namespace {

using Entry = model::ItemIndex::Entry;

// Children per slice of the root's list.
constexpr size_t kSlice = 256;

struct Collected {
    std::vector<Entry> entries;
    std::vector<size_t> hashes;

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
        if (auto self = std::const_pointer_cast<model::CNode>(node.weak_from_this().lock()))
            add(node.id(), std::move(self));
    }
};

// A subtree in the order of allNodes, walked with a stack of its own so that a deep tree
// cannot exhaust the thread's.
void collectSubtree(const model::CNode &top, Collected &out)
{
    struct Frame {
        const model::CNode *node;
        size_t next;
    };
    std::vector<Frame> stack{{&top, 0}};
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
    const auto children = root.childNodes().entries();
    std::vector<Collected> slices((children.size() + kSlice - 1) / kSlice);
    ForEachSlice(children.size(), kSlice, [&](size_t begin, size_t end) {
        Collected &mine = slices[begin / kSlice];
        for (size_t i = begin; i < end; ++i)
            collectSubtree(*children[i].item, mine);
    });
    Collected all;
    size_t total = 1 + size_t(root.connectionEnds().count());
    for (const Collected &slice : slices)
        total += slice.entries.size();
    all.entries.reserve(total);
    all.hashes.reserve(total);
    all.addNode(root);
    for (Collected &slice : slices) {
        std::move(slice.entries.begin(), slice.entries.end(), std::back_inserter(all.entries));
        all.hashes.insert(all.hashes.end(), slice.hashes.begin(), slice.hashes.end());
        slice = Collected();
    }
    all.addEnds(root);
    return model::ItemIndex::fromHashed(std::move(all.entries), all.hashes);
}

} // namespace analysis
