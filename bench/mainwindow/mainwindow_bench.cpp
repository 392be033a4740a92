// Times GoToNode in the real main window on a wide tree: moving between two of 20,000
// siblings rebuilds a 20,000-entry node list; presenting a node with 5,000 exits fills the
// connections list. Each move must stay well under 50 ms.
#include "mainwindow/frmmain.h"

#include "devices/nulldevices.h"
#include "devices/silentspatialsound.h"

#include <QApplication>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Measures node changes in a real window whose model is built in memory instead of being read from
// a file. makeNode links a node with its parent in both directions and registers it under its id,
// which the benchmarks later pass to GoToNode. Both benchmarks share one Bench, built on first use
// and outside the timed loops, and afterwards check the length of the list, so that a list left
// unfilled cannot pass as a fast result.
model::CNode *makeNode(const QString &id, const QString &type, model::CNode *parent, model::DiagramState &state)
{
    model::CNode *node = state.createNode();
    node->setId(id);
    node->setNodeName(QStringLiteral("Node ") + id);
    node->setNodeType(type);
    node->setParent(parent);
    if (parent)
        parent->AddChild(node);
    state.nodeRegistry.add(node, id);
    return node;
}

// `window` is declared last and so destroyed first, while the sound player it was given and the
// two folders still exist.
struct Bench {
    QTemporaryDir settingsFolder;
    QTemporaryDir tempFolder;
    devices::NullSoundPlayer sound;
    std::unique_ptr<mainwindow::frmMain> window;

    Bench()
    {
        // Must come before the window is made, since QSettings objects that already exist keep
        // their old path. User-scope INI settings then stay in the temporary folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        mainwindow::MainWindowServices services;
        services.sound = &sound;
        window = std::make_unique<mainwindow::frmMain>(
            mainwindow::MainWindowFolders{QStringLiteral(TALVORA_DATA_DIR), tempFolder.path()}, services);
        model::DiagramState &state = window->context().state;
        model::CNode *const root = state.createNode();
        root->setId(QStringLiteral("root"));
        root->setNodeType(QStringLiteral("Model"));
        const auto wide = makeNode(QStringLiteral("wide"), QStringLiteral("Class Diagram"), root, state);
        for (int i = 0; i < 20000; ++i)
            makeNode(QStringLiteral("n%1").arg(i), QStringLiteral("Class"), wide, state);
        const auto hub = makeNode(QStringLiteral("hub"), QStringLiteral("Class"), root, state);
        // The targets n0 to n4999 are among the children of `wide`, so each exit leads to a
        // registered node.
        for (int i = 0; i < 5000; ++i) {
            model::CConnection connection;
            connection.id = QStringLiteral("c%1").arg(i);
            connection.target = QStringLiteral("n%1").arg(i);
            connection.connectionType = QStringLiteral("Association");
            connection.name = QStringLiteral("Association Node n%1").arg(i);
            hub->AddConnection(std::move(connection));
        }
        state.nodeRegistry.add(root, root->id());
        // Collected only now that the whole tree is attached: 20,003 nodes with root, `wide` and
        // `hub`.
        state.nodeIndex = root->allNodes();
        state.rootNode = root;
        state.rootID = root->id();
        window->context().itemTypes.nodeTypesToShow = QSet<QString>{QStringLiteral("Class"), QStringLiteral("Class Diagram")};
        window->show();
        window->controls().lstNodes->setEnabled(true);
        window->GoToNode(state.rootID);
    }
};

// A local static delays the window until the first call, when main has already created the
// QApplication that widgets need.
Bench &bench()
{
    static Bench instance;
    return instance;
}

void BM_GoToNodeAmong20000Siblings(benchmark::State &state)
{
    mainwindow::frmMain &window = *bench().window;
    int step = 0;
    for (auto _ : state) {
        // Step 0 goes to n10, step 1 to n19999, and so on, so each pass is a real move between
        // distant siblings.
        window.GoToNode(step++ % 2 ? QStringLiteral("n19999") : QStringLiteral("n10"));
        // Inside the timed loop, so that events queued by the move are counted as well.
        QCoreApplication::processEvents();
    }
    if (window.controls().lstNodes->count() != 20000)
        state.SkipWithError("the node list does not hold the 20,000 siblings");
}
BENCHMARK(BM_GoToNodeAmong20000Siblings)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_ShowNodeWith5000Exits(benchmark::State &state)
{
    mainwindow::frmMain &window = *bench().window;
    // The first visit is not timed; the loop measures presenting the node again while it is
    // already current.
    window.GoToNode(QStringLiteral("hub"));
    for (auto _ : state) {
        window.GoToNode(QStringLiteral("hub"));
        QCoreApplication::processEvents();
    }
    if (window.controls().lstConnections->count() != 5000)
        state.SkipWithError("the connections list does not hold the 5,000 exits");
}
BENCHMARK(BM_ShowNodeWith5000Exits)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which picks the platform plugin. A value
    // given by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
