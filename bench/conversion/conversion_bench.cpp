// Converting and loading a generated XMI 1.2 model, against xsltproc applying the same XMI-1.2.xsl:
//   (a) xsltproc alone on the model of N classes and 2N associations,
//   (b) the program's open path (PrepareDiagram: XMI-1.2.xsl, then XMI2.xsl, writing the temporary
//       files) and LoadDiagram on it,
//   (c) the same as (b) on the model twice that size.
// Targets: (b) <= 1.5 x (a), and (c) <= 2.3 x (b). Wall-clock times of one run each (--runs=K keeps
// the best of K); the program prints them and exits 1 when a target is missed.
//   conversion_bench [--classes=20000] [--runs=1] [--config=DIR] [--xsltproc=PATH]

#include "analysis/loaddiagram.h"
#include "documents/diagramopener.h"
#include "generate_xmi.h"
#include "model/idsource.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

QString writeModel(const QTemporaryDir &folder, int classes)
{
    const QString path = folder.filePath(QStringLiteral("model-%1.xmi").arg(classes));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(GenerateXmi(classes, 2 * classes)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

double timeXsltproc(const QString &xsltproc, const QString &stylesheet, const QString &model)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(xsltproc, {QStringLiteral("--nonet"), stylesheet, model});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(xsltproc), process.readAllStandardError().constData());
        std::exit(1);
    }
    return double(timer.nsecsElapsed()) * 1e-9;
}

double timeOpen(const QString &config, const QString &model, bool relationshipNodes, int *nodes)
{
    // The open writes its temporary files as the program does.
    QTemporaryDir temp;
    QElapsedTimer timer;
    timer.start();
    documents::OpenOptions options;
    options.configDir = config;
    options.tempDir = temp.path();
    options.representRelationshipsAsNodes = relationshipNodes;
    documents::PreparedDiagram prepared = documents::PrepareDiagram(model, options);
    if (prepared.status != documents::OpenStatus::Ok) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(prepared.error.text()));
        std::exit(1);
    }
    auto state = std::make_unique<model::DiagramState>();
    state->takeNodesOf(prepared.read.nodes);
    analysis::LoadDiagram(prepared.read.document, *state, model::IdSource::system());
    const double seconds = double(timer.nsecsElapsed()) * 1e-9;
    *nodes = state->nodeRegistry.count();
    return seconds;
}

QString option(int argc, char **argv, const char *name, const QString &fallback)
{
    const QByteArray prefix = QByteArray("--") + name + '=';
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith(prefix))
            return QString::fromLocal8Bit(argv[i] + prefix.size());
    }
    return fallback;
}

} // namespace

int main(int argc, char **argv)
{
    const int classes = option(argc, argv, "classes", QStringLiteral("20000")).toInt();
    const int runs = std::max(1, option(argc, argv, "runs", QStringLiteral("1")).toInt());
    const QString config = option(argc, argv, "config", QStringLiteral(TALVORA_CONFIG_DIR));
    const QString xsltproc = option(argc, argv, "xsltproc", QStringLiteral("xsltproc"));
    const QString stylesheet = config + QStringLiteral("/XMI-1.2.xsl");

    QTemporaryDir folder;
    const QString small = writeModel(folder, classes);
    const QString large = writeModel(folder, 2 * classes);

    const auto best = [&](auto measure) {
        double result = 1e300;
        for (int i = 0; i < runs; ++i)
            result = std::min(result, measure());
        return result;
    };
    int smallNodes = 0;
    int largeNodes = 0;
    int asNodes = 0;
    const double xsltSmall = best([&] { return timeXsltproc(xsltproc, stylesheet, small); });
    const double oursSmall = best([&] { return timeOpen(config, small, false, &smallNodes); });
    const double xsltLarge = best([&] { return timeXsltproc(xsltproc, stylesheet, large); });
    const double oursLarge = best([&] { return timeOpen(config, large, false, &largeNodes); });
    const double oursSmallNodes = best([&] { return timeOpen(config, small, true, &asNodes); });

    std::printf("model                              xsltproc XMI-1.2.xsl   convert + load   ratio\n");
    std::printf("%6d classes, %6d associations  %10.2f s          %10.2f s    %5.2f   (%d nodes)\n", classes, 2 * classes,
                xsltSmall, oursSmall, oursSmall / xsltSmall, smallNodes);
    std::printf("%6d classes, %6d associations  %10.2f s          %10.2f s    %5.2f   (%d nodes)\n", 2 * classes,
                4 * classes, xsltLarge, oursLarge, oursLarge / xsltLarge, largeNodes);
    std::printf("relationships kept as nodes, smaller model: convert + load %.2f s (%d nodes)\n", oursSmallNodes, asNodes);
    std::printf("doubling the model: x%.2f (xsltproc x%.2f)\n", oursLarge / oursSmall, xsltLarge / xsltSmall);

    bool ok = true;
    if (oursSmall > 1.5 * xsltSmall) {
        std::printf("MISSED: convert + load takes more than 1.5 times xsltproc\n");
        ok = false;
    }
    if (oursLarge > 2.3 * oursSmall) {
        std::printf("MISSED: doubling the model more than doubles the time (x2.3 allowed)\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
