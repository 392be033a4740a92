// What a user of the window waits for when opening a further file: one process opens each file
// once (compiling the stylesheets), then opens it again RUNS times the way the window and the
// command line do (conversion, load passes) and builds its outline; prints the best of those
// times in milliseconds, one line per file. bench/xmi_open_speed.sh adds it as a column.
//   xmi_open_in_process APPLICATION_FOLDER FILE... [--runs=3]
// APPLICATION_FOLDER holds config/ (build/ in a build tree).
#include "analysis/outline.h"
#include "app/opendiagramfile.h"
#include "runsargument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

/// Milliseconds of one open and outline, or -1 when the file does not open.
double openOnce(const QString &path, const app::ProgramFolders &folders)
{
    QElapsedTimer timer;
    timer.start();
    model::DiagramState state;
    const app::OpenedDiagram opened = app::OpenDiagramFile(path, folders, false, state);
    if (!opened.opened() || !state.rootNode)
        return -1;
    const QString outline = analysis::BuildContents(*state.rootNode, state.nodeIndex).text;
    return outline.isEmpty() ? -1 : timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const int runs = TakeRunsArgument(arguments);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: xmi_open_in_process APPLICATION_FOLDER FILE... [--runs=3]\n");
        return 2;
    }
    const QTemporaryDir temp;
    const app::ProgramFolders folders{arguments.takeFirst(), temp.path()};
    int failures = 0;
    for (const QString &path : arguments) {
        double best = openOnce(path, folders);
        for (int run = 0; run < runs && best >= 0; ++run)
            best = std::min(best, openOnce(path, folders));
        if (best < 0) {
            std::printf("%s fail\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s %.1f\n", qPrintable(path), best);
        }
    }
    return failures == 0 ? 0 : 1;
}
