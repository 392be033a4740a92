// Times the orientation aids on large diagrams, each against one plain pass over the same
// exits measured in the same run (what any linear method must at least do):
//  - the shortest chain of connections between the two farthest nodes of a generated
//    100,000-node class model (found by two breadth-first sweeps), target under 100 ms, also
//    right after an edit that adds a node to the index and after one that takes a node out;
//  - the neighbour list of a node with 5,000 exits with its entries' texts as the dialog
//    shows them (the layout's scale or the grid units included), under 50 ms.
// Best of TALVORA_BENCH_REPETITIONS runs (default 5), wall clock against the targets, with the
// processor time beside it. Exits non-zero when a target is missed.
//
//   build/bench/orientation_bench

#include "diagramgenerator.h"

#include "analysis/bearing.h"
#include "analysis/connectionpath.h"
#include "analysis/neighbourlist.h"
#include "analysis/runloadpasses.h"
#include "analysis/spatialrelations.h"
#include "documents/diagramdocument.h"
#include "documents/diagramreader.h"
#include "documents/xmldocument.h"
#include "mainwindow/neighbourentries.h"
#include "model/diagramstate.h"
#include "model/idsource.h"

#include <QHash>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Timing {
    double wall = 1e300;
    double cpu = 1e300;
};

double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The best wall-clock and processor times of the runs; on a busy machine the processor time
// says what the work costs when it has a core to itself.
Timing best(int repetitions, const std::function<void()> &work)
{
    Timing timing;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMilliseconds();
        work();
        const double cpu = threadCpuMilliseconds() - cpuStart;
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        timing.wall = std::min(timing.wall, took.count());
        timing.cpu = std::min(timing.cpu, cpu);
    }
    return timing;
}

// The node farthest from `from` along exits, and how many steps away it is.
std::pair<const model::CNode *, int> farthestFrom(const model::CNode &from, const model::ItemIndex &index)
{
    QHash<const model::CNode *, int> depth{{&from, 0}};
    std::vector<const model::CNode *> queue{&from};
    for (size_t next = 0; next < queue.size(); ++next) {
        for (const model::CExit *exit : queue[next]->exits()) {
            const model::CNode *target = analysis::NodeReachedBy(*exit, index);
            if (target && !depth.contains(target)) {
                depth.insert(target, depth.value(queue[next]) + 1);
                queue.push_back(target);
            }
        }
    }
    return {queue.back(), depth.value(queue.back())};
}

int report(const char *what, Timing timing, Timing baseline, double limit)
{
    const bool ok = timing.wall < limit;
    std::printf("%-38s %8.2f ms (processor %7.2f)  one pass over the exits %7.2f ms (processor %7.2f)  "
                "ratio %5.2f  limit %.0f ms%s\n",
                what, timing.wall, timing.cpu, baseline.wall, baseline.cpu, timing.wall / baseline.wall, limit,
                ok ? "" : "  FAIL");
    return ok ? 0 : 1;
}

} // namespace

int main()
{
    const int repetitions = qEnvironmentVariableIntValue("TALVORA_BENCH_REPETITIONS") > 0
        ? qEnvironmentVariableIntValue("TALVORA_BENCH_REPETITIONS")
        : 5;
    QString error;
    const auto document = documents::XmlDocument::loadXML(
        analysisbench::GenerateDiagram(analysisbench::Family::ClassModel, 100000), &error);
    if (document.isNull()) {
        std::fprintf(stderr, "generated document does not parse: %s\n", qPrintable(error));
        return 2;
    }
    model::DiagramState state;
    state.diagramKind = documents::DiagramKindOfDocument(document.documentElement());
    model::CNode *root = documents::ReadNodeTree(document.documentElement().firstChildElement("node"), state,
                                                 model::IdSource::system());
    analysis::RunLoadPasses(*root, false, state, model::IdSource::system());
    const model::ItemIndex &index = state.nodeIndex;

    // A baseline every linear method pays: each exit of the diagram resolved once.
    const Timing exitPass = best(repetitions, [&] {
        int reached = 0;
        for (const model::CNode *node : state.nodeRegistry) {
            for (const model::CExit *exit : node->exits())
                reached += analysis::NodeReachedBy(*exit, index) ? 1 : 0;
        }
        if (reached < 0)
            std::printf("?");
    });

    // The two farthest nodes: the farthest from a start, then the farthest from that one.
    const model::CNode *start = nullptr;
    for (const model::CNode *node : state.nodeRegistry) {
        if (!node->exits().isEmpty()) {
            start = node;
            break;
        }
    }
    if (!start) {
        std::fprintf(stderr, "the generated diagram has no connections\n");
        return 2;
    }
    const model::CNode *from = farthestFrom(*start, index).first;
    const auto [to, steps] = farthestFrom(*from, index);
    size_t pathLength = 0;
    const Timing path = best(repetitions, [&] { pathLength = analysis::ShortestPath(*from, *to, index).size(); });
    // Right after an edit: a node added to the index (as Insert node does) leaves every link's
    // remembered target standing; one taken out (as Delete node or an undone insert does)
    // makes every link look its target up afresh.
    std::vector<model::CNode *> inserted;
    const auto afterEdit = [&](const std::function<void(int)> &edit) {
        Timing timing;
        for (int i = 0; i < repetitions; ++i) {
            edit(i);
            const Timing once = best(1, [&] { analysis::ShortestPath(*from, *to, index); });
            timing.wall = std::min(timing.wall, once.wall);
            timing.cpu = std::min(timing.cpu, once.cpu);
        }
        return timing;
    };
    const Timing afterInsert = afterEdit([&](int i) {
        model::CNode *node = state.createNode();
        node->setNodeID(QStringLiteral("bench-inserted-%1").arg(i));
        state.nodeIndex.add(node, node->id());
        inserted.push_back(node);
    });
    const Timing afterDelete = afterEdit([&](int i) { state.nodeIndex.remove(inserted[size_t(i)]->id()); });
    qsizetype exits = 0;
    for (const model::CNode *node : state.nodeRegistry)
        exits += node->exits().count();
    std::printf("%d nodes, %lld exits; the farthest pair is %d connections apart; the path found has %zu nodes\n",
                int(state.nodeRegistry.count()), static_cast<long long>(exits), steps, pathLength);
    int failures = pathLength == size_t(steps) + 1 ? 0 : 1;
    failures += report("path between the farthest nodes", path, exitPass, 100);
    failures += report("the same, right after inserting a node", afterInsert, exitPass, 100);
    failures += report("the same, right after deleting a node", afterDelete, exitPass, 100);

    // A hub with 5,000 exits to placed classes around it.
    model::CNode *hub = state.createNode();
    hub->setNodeID(QStringLiteral("bench-hub"));
    hub->setName(QStringLiteral("Hub"));
    hub->setNodeType(QStringLiteral("Class"));
    hub->location().Move(5000, 5000);
    root->AddChild(hub);
    hub->setParent(root);
    state.nodeIndex.add(hub, hub->id());
    int linked = 0;
    for (const model::CNode *node : state.nodeRegistry) {
        if (linked == 5000)
            break;
        if (node == hub || node->isAssociation())
            continue;
        model::CConnection connection;
        connection.id = QStringLiteral("bench-link-%1").arg(linked);
        connection.target = node->id();
        connection.connectionType = QStringLiteral("Association");
        if (hub->AddConnection(std::move(connection)))
            ++linked;
    }
    analysis::CalculateDirections(*hub, state.nodeIndex);
    const Timing hubPass = best(repetitions, [&] {
        int reached = 0;
        for (const model::CExit *exit : hub->exits())
            reached += analysis::SpatialTargetOf(*hub, *exit, state.nodeIndex) ? 1 : 0;
        if (reached < 0)
            std::printf("?");
    });
    // The texts come from a table, as the language tables give them.
    QHash<QString, QString> table;
    for (int direction = 1; direction <= 8; ++direction)
        table.insert(analysis::CompassDirectionName(direction), analysis::CompassDirectionName(direction));
    for (const char *key : {"near", "far", "%1 grid units"})
        table.insert(QString::fromLatin1(key), QString::fromLatin1(key));
    const mainwindow::TextLookup text = [&table](const QString &key) { return table.value(key, key); };
    size_t listed = 0;
    const auto describe = [&](bool gridUnits) {
        return best(repetitions, [&] {
            const auto found = analysis::NeighboursOf(*hub, state.nodeIndex);
            listed = size_t(mainwindow::NeighbourEntries(*hub, found, state.nodeIndex, gridUnits, text).size());
        });
    };
    const Timing neighbours = describe(false);
    const Timing neighboursInUnits = describe(true);
    std::printf("hub with %d exits; %zu neighbours listed\n", int(hub->exits().count()), listed);
    failures += report("neighbours of the hub, as listed", neighbours, hubPass, 50);
    failures += report("the same, in grid units", neighboursInUnits, hubPass, 50);

    std::printf(failures ? "\n%d check(s) failed\n" : "\nall checks passed\n", failures);
    return failures ? 1 : 0;
}
