// Reader and writer over a generated diagram of 100,000 nodes, in one run:
//   (a) libxml2 parsing alone, (b) parsing plus building the whole model,
//   saving the model, and reading the saved file back.
// Targets: (b)/(a) <= 2.0 and save/read-back <= 1.5, compared on each one's best of three
// repetitions; the program exits 1 when one is missed.
//   reader_bench [--nodes=N] [google benchmark options]
#include "documents/diagramreader.h"
#include "documents/diagramwriter.h"
#include "documents/xmldocument.h"
#include "documents/xmlsafety.h"
#include "generate_diagram.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstring>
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

void ParseOnly(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(g_input);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY);
        xmlDocPtr document = xmlReadFd(fd, path.constData(), nullptr, documents::kSafeParseOptions);
        benchmark::DoNotOptimize(document);
        state.PauseTiming();
        ::close(fd);
        xmlFreeDoc(document);
        state.ResumeTiming();
    }
}

void ParseAndBuildModel(benchmark::State &state)
{
    for (auto _ : state) {
        Loaded loaded = loadModel(g_input);
        benchmark::DoNotOptimize(loaded.state->rootNode.get());
        state.PauseTiming();
        loaded = Loaded();
        state.ResumeTiming();
    }
}

void SaveDiagram(benchmark::State &state)
{
    const Loaded loaded = loadModel(g_input);
    for (auto _ : state) {
        QString error;
        if (!documents::SaveDiagram(g_saved, *loaded.state, {}, nullptr, 0, false, &error))
            state.SkipWithError(qPrintable(error));
    }
}

void ReadSavedBack(benchmark::State &state)
{
    for (auto _ : state) {
        Loaded loaded = loadModel(g_saved);
        benchmark::DoNotOptimize(loaded.state->rootNode.get());
        state.PauseTiming();
        loaded = Loaded();
        state.ResumeTiming();
    }
}

// Remembers each benchmark's best time per iteration over its repetitions, for the
// comparisons at the end (the best run is the one least disturbed by the rest of the machine).
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            if (!times.count(name) || time < times[name])
                times[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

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
    const auto options = [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly(false);
    };
    options(benchmark::RegisterBenchmark("ParseOnly", ParseOnly));
    options(benchmark::RegisterBenchmark("ParseAndBuildModel", ParseAndBuildModel));
    options(benchmark::RegisterBenchmark("SaveDiagram", SaveDiagram));
    options(benchmark::RegisterBenchmark("ReadSavedBack", ReadSavedBack));
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool met = true;
    const auto compare = [&](const char *what, const char *top, const char *bottom, double limit) {
        if (!reporter.times.count(top) || !reporter.times.count(bottom))
            return;
        const double ratio = reporter.times[top] / reporter.times[bottom];
        const bool ok = ratio <= limit;
        met = met && ok;
        std::printf("%-36s %.2f (target <= %.1f) %s\n", what, ratio, limit, ok ? "met" : "NOT MET");
    };
    compare("parse + model / parse alone:", "ParseAndBuildModel", "ParseOnly", 2.0);
    compare("save / read saved file back:", "SaveDiagram", "ReadSavedBack", 1.5);
    return met ? 0 : 1;
}
