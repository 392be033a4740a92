// Times parsing, the reader and the load passes on generated diagrams of 50,000 and
// 100,000 nodes, and checks in the same run that the passes scale near-linearly (100k at
// most 2.3 times 50k).
//
//   build/bench/analysis_bench [--benchmark_filter=...]

#include "diagramgenerator.h"

#include "analysis/loadbookmarks.h"
#include "analysis/loaddiagram.h"
#include "analysis/runloadpasses.h"
#include "documents/diagramdocument.h"
#include "documents/diagramreader.h"
#include "documents/xmldocument.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using analysisbench::Family;

namespace {

// The summary in main walks these two entries by index, stores them in passes[2] and labels their
// ratio 100k / 50k, so changing the sizes means changing that code too.
constexpr int kSizes[] = {50000, 100000};
constexpr Family kFamilies[] = {Family::ClassModel, Family::Collaboration, Family::SequenceDiagram};

// One generated document text at a time, for the parse timing.
const QByteArray &textFor(Family family, int nodes)
{
    // Holds a single text to keep memory down. A call with another family or size overwrites it,
    // and a reference returned earlier then sees the new text. The initial size of 0 matches no
    // benchmark size.
    static QByteArray text;
    static std::pair<Family, int> key{Family::ClassModel, 0};
    if (text.isEmpty() || key != std::make_pair(family, nodes)) {
        text = analysisbench::GenerateDiagram(family, nodes);
        key = {family, nodes};
    }
    return text;
}

// One parsed document at a time: the reader and the passes of a family and size share it.
const documents::XmlDocument &documentFor(Family family, int nodes)
{
    static std::unique_ptr<documents::XmlDocument> document;
    static std::pair<Family, int> key{Family::ClassModel, 0};
    if (!document || key != std::make_pair(family, nodes)) {
        // The old document is freed before its successor is parsed, so two large trees are not
        // held at once.
        document.reset();
        QString error;
        document = std::make_unique<documents::XmlDocument>(
            documents::XmlDocument::loadXML(textFor(family, nodes), &error));
        if (document->isNull())
            std::fprintf(stderr, "generated document does not parse: %s\n", qPrintable(error));
        key = {family, nodes};
    }
    return *document;
}

// Starts from the first "node" element under the document element, which in generated documents is
// the root holding all the others. The empty bookmarks element beside it is not read here.
model::CNode *read(const documents::XmlDocument &document, model::DiagramState &state)
{
    return documents::ReadNodeTree(document.documentElement().firstChildElement("node"), state,
                                   model::IdSource::system());
}

// Parsing the document text, which every open does before the reader runs.
void Parse(benchmark::State &run, Family family, int nodes)
{
    const QByteArray &text = textFor(family, nodes);
    // Declared outside the loop so that, with the single iteration set in main, destroying the
    // parsed document falls after the timed part.
    std::unique_ptr<documents::XmlDocument> document;
    for (auto _ : run) {
        QString error;
        document = std::make_unique<documents::XmlDocument>(documents::XmlDocument::loadXML(text, &error));
    }
}

void Reader(benchmark::State &run, Family family, int nodes)
{
    const auto &document = documentFor(family, nodes);
    // The benchmark library calls this function once per repetition, so each repetition reads into
    // an empty state. A second iteration would read into the same state again, which is why main
    // fixes the count at one.
    auto state = std::make_unique<model::DiagramState>();
    for (auto _ : run) {
        auto root = read(document, *state);
        benchmark::DoNotOptimize(root);
    }
    run.counters["nodes"] = double(state->nodeRegistry.count());
}

// Everything before the loop is untimed setup: fetching the parsed document, creating a new state
// and reading the tree. The passes work on that one tree, so a further iteration would run over
// nodes that had already been through them.
void Passes(benchmark::State &run, Family family, int nodes)
{
    const auto &document = documentFor(family, nodes);
    auto state = std::make_unique<model::DiagramState>();
    // The kind has to be in the state before the loop, because it is passed on to
    // IsRecognitionToolRoot there.
    state->diagramKind = documents::DiagramKindOfDocument(document.documentElement());
    const auto root = read(document, *state);
    const std::vector<documents::DocumentBookmark> bookmarks;
    for (auto _ : run) {
        analysis::RunLoadPasses(*root, documents::IsRecognitionToolRoot(document.documentElement(), state->diagramKind),
                                *state, model::IdSource::system());
        benchmark::DoNotOptimize(analysis::LoadBookmarks(bookmarks, *state));
    }
    run.counters["nodes"] = double(state->nodeRegistry.count());
}

// Builds the key that ties a registered benchmark to its result: main registers under this name
// and later looks the time up by it, so both must go through this function. Spaces become
// underscores, giving for example "passes/class_model/50000".
std::string nameOf(const char *stage, Family family, int nodes)
{
    std::string name = std::string(stage) + "/" + analysisbench::familyName(family) + "/" + std::to_string(nodes);
    for (char &c : name) {
        if (c == ' ')
            c = '_';
    }
    return name;
}

// Keeps the fastest repetition of every benchmark, in milliseconds.
class CollectingReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // With repetitions the library also reports aggregates such as mean and median; those
            // are not measurements and must not compete for the minimum.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // function_name is the name as registered. The full benchmark name has suffixes for
            // iterations and repetitions appended, and main's lookups with nameOf would not match
            // it.
            const std::string name = run.run_name.function_name;
            // The time comes back in the unit of the run, which is milliseconds only because each
            // registration in main sets that unit.
            const double ms = run.GetAdjustedRealTime();
            const auto it = fastest.find(name);
            if (it == fastest.end() || ms < it->second)
                fastest[name] = ms;
        }
    }
    std::map<std::string, double> fastest;
};

} // namespace

int main(int argc, char **argv)
{
    // TALVORA_BENCH_REPETITIONS: fewer under a profiler, more on a busy machine.
    const int repetitions = qEnvironmentVariableIntValue("TALVORA_BENCH_REPETITIONS") > 0
        ? qEnvironmentVariableIntValue("TALVORA_BENCH_REPETITIONS")
        : 5;
    // Benchmarks run in registration order, so the three stages of one family and size follow each
    // other and share the cached text, and the reader and passes share the cached document.
    // Another nesting of the loops would generate and parse the same documents repeatedly.
    for (const Family family : kFamilies) {
        for (const int nodes : kSizes) {
            // Each repetition times one complete read or one complete set of passes on a
            // fresh tree; the fastest repetition is compared.
            benchmark::RegisterBenchmark(nameOf("parse", family, nodes).c_str(), Parse, family, nodes)
                ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repetitions)->ReportAggregatesOnly(false);
            benchmark::RegisterBenchmark(nameOf("reader", family, nodes).c_str(), Reader, family, nodes)
                ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repetitions)->ReportAggregatesOnly(false);
            benchmark::RegisterBenchmark(nameOf("passes", family, nodes).c_str(), Passes, family, nodes)
                ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repetitions)->ReportAggregatesOnly(false);
        }
    }
    // Takes the library's own flags, such as the filter, out of argv; it must come before the run
    // for them to have effect.
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int failures = 0;
    // The reader is ReadNodeTree on a parsed document; parsing is shown beside it for scale.
    std::printf("\n");
    std::printf("%-18s %8s %10s %11s %11s %14s\n", "family", "nodes", "parse ms", "reader ms", "passes ms",
                "passes/reader");
    for (const Family family : kFamilies) {
        double passes[2] = {0, 0};
        bool complete = true;
        for (int s = 0; s < 2; ++s) {
            const auto reader = reporter.fastest.find(nameOf("reader", family, kSizes[s]));
            const auto pass = reporter.fastest.find(nameOf("passes", family, kSizes[s]));
            // A benchmark left out by the filter has no entry. Its row is skipped, and the
            // family's ratio is not judged because that needs both sizes.
            if (reader == reporter.fastest.end() || pass == reporter.fastest.end()) {
                complete = false;
                continue;
            }
            passes[s] = pass->second;
            const auto parse = reporter.fastest.find(nameOf("parse", family, kSizes[s]));
            std::printf("%-18s %8d %10.1f %11.1f %11.1f %14.2f%s\n", analysisbench::familyName(family), kSizes[s],
                        parse == reporter.fastest.end() ? 0.0 : parse->second, reader->second, pass->second,
                        pass->second / reader->second, "");
        }
        if (complete) {
            // Doubling the nodes doubles linear work, so 100 ms should grow to about 200 ms. 220
            // ms gives 2.20 and passes, 240 ms gives 2.40 and fails. Work growing as n log n comes
            // to about 2.13 and still fits, while quadratic work would give about 4.
            const double ratio = passes[1] / passes[0];
            const bool linear = ratio <= 2.3;
            failures += linear ? 0 : 1;
            std::printf("%-18s passes 100k / 50k = %.2f (limit 2.30)%s\n", analysisbench::familyName(family), ratio,
                        linear ? "" : "  FAIL");
        }
    }
    // The success text has no conversion, and printf ignores the surplus argument.
    std::printf(failures ? "\n%d check(s) failed\n" : "\nall checks passed\n", failures);
    return failures ? 1 : 0;
}
