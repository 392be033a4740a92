// The graphical view of generated class diagrams of 5,000 and 10,000 nodes: the export with
// its transformation into SVG (best of 7 runs), and the whole command until the picture is
// painted in the display window (best of 5), and a repaint of the window zoomed in to about
// 100 % (best of 5). The best run is the one least disturbed by
// whatever else the machine is doing. Checks that the 5,000-node view appears in under a
// second and that 10,000 nodes take at most 2.3 times as long to export as 5,000; exits
// non-zero when either fails.
//   QT_QPA_PLATFORM=offscreen build/bench/graphical_bench
#include "app/diagramsession.h"
#include "documents/exportforgraphicalview.h"
#include "views/frmdisplay.h"
#include "views/svgcanvas.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QScrollArea>
#include <QSvgWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// A class diagram of `count` classes laid out roughly in rows, as a tool would place them,
// one in ten without a location; each is associated with its neighbour in the row and every
// third one generalizes the class below it.
QByteArray generateDiagram(int count)
{
    std::mt19937 random(7);
    constexpr int columns = 100;
    QByteArray text = "<diagram languageVersion=\"1000\" type=\"uml\"><node id=\"m\" name=\"Model\" type=\"Model\">"
                      "<node id=\"d\" name=\"Classes\" type=\"Class Diagram\">";
    for (int i = 0; i < count; ++i) {
        text += "<node id=\"c" + QByteArray::number(i) + "\" name=\"Class" + QByteArray::number(i) + "\" type=\"Class\">";
        if (i % 10 != 0)
            text += "<location x=\"" + QByteArray::number((i % columns) * 160 + int(random() % 40)) + "\" y=\""
                + QByteArray::number((i / columns) * 110 + int(random() % 30)) + "\"/>";
        text += "<connection href=\"c" + QByteArray::number((i + 1) % count) + "\" relationship=\"Association\"/>";
        if (i % 3 == 0)
            text += "<connection href=\"c" + QByteArray::number((i + columns) % count) + "\" relationship=\"Generalization\"/>";
        text += "</node>";
    }
    text += "</node></node></diagram>";
    return text;
}

double seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double best(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

struct Figures {
    double exportSeconds;
    double appearSeconds;
};

Figures measure(int count, const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("classes%1.osd").arg(count));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(generateDiagram(count));
    file.close();
    app::DiagramSession session;
    documents::FileError error;
    if (!session.open(path, false, &error)) {
        std::fprintf(stderr, "cannot open the generated diagram: %s\n", qPrintable(error.text()));
        std::exit(1);
    }
    const model::CNode &diagram = *session.state().nodeById(QStringLiteral("d"));
    documents::GraphicalViewOptions options;
    options.stylesheetPath = QStringLiteral(TALVORA_DATA_DIR "/config/Ostra-SVG.xsl");
    options.tempFolder = folder.path();
    documents::GraphicalViewFiles files;

    std::vector<double> exports;
    for (int run = 0; run < 7; ++run)
        exports.push_back(seconds([&] { documents::WriteGraphicalView(session.state(), diagram, options, &files, nullptr); }));

    std::vector<double> appears;
    for (int run = 0; run < 5; ++run) {
        views::frmDisplay display;
        appears.push_back(seconds([&] {
            documents::WriteGraphicalView(session.state(), diagram, options, &files, nullptr);
            display.SetPicture(files.svgPath);
            display.show();
            display.Reload();
            display.grab(); // paints the picture once, as the screen would
        }));
    }
    // Zoomed in until the texts are large, the window paints only what it shows.
    std::vector<double> repaints;
    {
        views::frmDisplay display;
        display.SetPicture(files.svgPath);
        display.show();
        display.Reload();
        while (display.scale() < 1.0)
            display.ZoomIn();
        display.scrollArea()->viewport()->grab();
        for (int run = 0; run < 5; ++run)
            repaints.push_back(seconds([&] { display.scrollArea()->viewport()->grab(); }));
    }
    QFile svg(files.svgPath);
    std::printf("%6d nodes: export and transform %.3f s, view painted %.3f s, repainted at 100 %% %.3f s (SVG %lld bytes)\n",
                count, best(exports), best(appears), best(repaints), static_cast<long long>(svg.size()));
    return {best(exports), best(appears)};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const Figures small = measure(5000, folder);
    const Figures large = measure(10000, folder);
    const double ratio = large.exportSeconds / small.exportSeconds;
    std::printf("10,000 / 5,000 export ratio %.2f (limit 2.3); 5,000-node view %.3f s (limit 1 s)\n", ratio,
                small.appearSeconds);
    const bool ok = ratio <= 2.3 && small.appearSeconds < 1.0;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
