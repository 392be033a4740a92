// Reader and writer over a generated diagram of 100,000 nodes, in one run:
//   (a) libxml2 parsing alone against (b) parsing plus building the whole model, and
//   saving the model against reading the saved file back into a model.
// Targets: (b)/(a) <= 2.0 and save / read-back <= 1.5, on the best of the interleaved runs
// (thread CPU time); the program exits 1 when one is missed.
//   reader_bench [--nodes=N] [google benchmark options]
#include "documents/diagramreader.h"
#include "documents/diagramwriter.h"
#include "documents/xmldocument.h"
#include "documents/xmlsafety.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include "generate_diagram.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

QString g_input;
QString g_saved;
int g_nodes = 100000;

struct Loaded {
    documents::XmlDocument document;
    std::unique_ptr<model::DiagramState> state = std::make_unique<model::DiagramState>();
};

Loaded loadModel(const QString &path)
{
    Loaded loaded;
    QString error;
    loaded.document = documents::XmlDocument::load(path, &error);
    if (loaded.document.isNull()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
    const documents::XmlNode root = loaded.document.documentElement();
    loaded.state->diagramKind = documents::DiagramKindOfDocument(root);
    loaded.state->rootNode = documents::ReadNodeTree(root.firstChildElement("node"), *loaded.state, model::IdSource::system());
    return loaded;
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void returnFreeMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Best and mean of one step over the iterations. Each iteration runs the two steps being
// compared back to back, so both meet the same machine; the best run of each is the one
// least disturbed by whatever else runs there.
struct Timing {
    double best = 1e300;
    double total = 0;
    int count = 0;
    void add(double seconds)
    {
        best = std::min(best, seconds);
        total += seconds;
        ++count;
    }
    double bestMs() const { return best * 1e3; }
    double meanMs() const { return count ? total / count * 1e3 : 0; }
};

struct Comparison {
    double ratio;
    double limit;
};
std::map<std::string, Comparison> g_comparisons;

void ReadDiagram(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(g_input);
    Timing parse, model;
    for (auto _ : state) {
        // A large document's memory goes back to the system when it is freed, so each step
        // starts as a first open does: with memory still to be mapped.
        returnFreeMemory();
        double start = threadSeconds();
        const int fd = ::open(path.constData(), O_RDONLY);
        xmlDocPtr document = xmlReadFd(fd, path.constData(), nullptr, documents::kSafeParseOptions);
        benchmark::DoNotOptimize(document);
        parse.add(threadSeconds() - start);
        ::close(fd);
        xmlFreeDoc(document);

        returnFreeMemory();
        start = threadSeconds();
        Loaded loaded = loadModel(g_input);
        benchmark::DoNotOptimize(loaded.state->rootNode);
        model.add(threadSeconds() - start);
    }
    state.counters["parse_best_ms"] = parse.bestMs();
    state.counters["parse_mean_ms"] = parse.meanMs();
    state.counters["model_best_ms"] = model.bestMs();
    state.counters["model_mean_ms"] = model.meanMs();
    g_comparisons["parse + model / parse alone"] = {model.best / parse.best, 2.0};
}

void SaveAndReadBack(benchmark::State &state)
{
    const Loaded loaded = loadModel(g_input);
    Timing save, readBack;
    for (auto _ : state) {
        QString error;
        double start = threadSeconds();
        if (!documents::SaveDiagram(g_saved, *loaded.state, {}, nullptr, 0, false, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        save.add(threadSeconds() - start);

        start = threadSeconds();
        Loaded reread = loadModel(g_saved);
        benchmark::DoNotOptimize(reread.state->rootNode);
        readBack.add(threadSeconds() - start);
    }
    state.counters["save_best_ms"] = save.bestMs();
    state.counters["save_mean_ms"] = save.meanMs();
    state.counters["read_back_best_ms"] = readBack.bestMs();
    state.counters["read_back_mean_ms"] = readBack.meanMs();
    g_comparisons["save / read saved file back"] = {save.best / readBack.best, 1.5};
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--nodes=", 8) == 0)
            g_nodes = std::atoi(argv[i] + 8);
    }
    QTemporaryDir dir;
    g_input = dir.filePath("generated.osd");
    g_saved = dir.filePath("saved.osd");
    {
        const std::string text = GenerateDiagram(g_nodes);
        QFile file(g_input);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
            return 1;
        std::printf("input: %d nodes, %.1f MB\n", g_nodes, double(text.size()) / 1e6);
    }
    // The times that count are measured by hand inside each iteration (the counters).
    benchmark::RegisterBenchmark("ReadDiagram", ReadDiagram)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SaveAndReadBack", SaveAndReadBack)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bool met = true;
    for (const auto &[what, comparison] : g_comparisons) {
        const bool ok = comparison.ratio <= comparison.limit;
        met = met && ok;
        std::printf("%-30s %.2f (best runs; target <= %.1f) %s\n", (what + ":").c_str(), comparison.ratio,
                    comparison.limit, ok ? "met" : "NOT MET");
    }
    return met ? 0 : 1;
}
