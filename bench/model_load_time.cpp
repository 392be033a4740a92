// Times building the model of converted diagram files: the reader and the load passes
// (LoadDiagram) on the document the open path prepared, best of RUNS, in milliseconds.
//   model_load_time CONFIG_DIR FILE... [--runs=3]
#include "analysis/loaddiagram.h"
#include "documents/diagramopener.h"
#include "documents/diagramreader.h"
#include "model/idsource.h"
#include "runsargument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const int runs = TakeRunsArgument(arguments);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: model_load_time CONFIG_DIR FILE... [--runs=3]\n");
        return 2;
    }
    QTemporaryDir temp;
    documents::OpenOptions options;
    options.configDir = arguments.takeFirst();
    options.tempDir = temp.path();
    int failures = 0;
    for (const QString &path : arguments) {
        const documents::PreparedDiagram prepared = documents::PrepareDiagram(path, options);
        if (prepared.status != documents::OpenStatus::Ok) {
            std::printf("%-50s cannot be opened: %s\n", qPrintable(QFileInfo(path).fileName()), qPrintable(prepared.error.text()));
            ++failures;
            continue;
        }
        // A diagram document that needs no conversion was read while it was parsed, and only its
        // root is left: the runs read its tree, parsed here.
        documents::XmlDocument tree;
        if (prepared.document.documentElement().firstChildElement("node").isNull()) {
            QString ignored;
            tree = documents::XmlDocument::load(path, &ignored);
        }
        const documents::XmlDocument &source = tree.isNull() ? prepared.document : tree;
        double best = 0;
        int nodes = 0;
        for (int run = 0; run < runs; ++run) {
            model::DiagramState state;
            state.diagramKind = prepared.diagramKind;
            QElapsedTimer timer;
            timer.start();
            const documents::DiagramDocument read = documents::ReadDiagramDocument(
                source, prepared.diagramKind, state, model::IdSource::system());
            analysis::LoadDiagram(read, state, model::IdSource::system());
            const double ms = double(timer.nsecsElapsed()) * 1e-6;
            best = run == 0 ? ms : std::min(best, ms);
            nodes = state.nodeRegistry.count();
        }
        std::printf("%-50s %8d nodes %9.1f ms\n", qPrintable(QFileInfo(path).fileName()), nodes, best);
    }
    return failures ? 1 : 0;
}
