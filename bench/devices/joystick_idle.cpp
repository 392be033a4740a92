// What the joystick costs while nobody uses it: the Qt event loop runs for a while with the
// joystick manager started, first with no joystick attached, then with an SDL virtual joystick
// left at rest, and the process's CPU time is compared with the time that passed. The same
// loop without the manager runs first, as the baseline. Target: the manager's pump adds under
// 1% of one core in both cases.
//   build/bench/joystick_idle [SECONDS]          (each phase; 5 unless given)
#include "devices/modjoystickmanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <SDL.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// The share of one core the process used while the event loop ran for `seconds`.
double loadWhileIdle(QCoreApplication &app, double seconds)
{
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(int(seconds * 1000), &app, &QCoreApplication::quit);
    app.exec();
    return (cpuSeconds() - cpuBefore) / (double(wall.nsecsElapsed()) / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: joystick_idle [SECONDS]\n");
        return 2;
    }
    const double baseline = loadWhileIdle(app, seconds);
    devices::modJoystickManager manager;
    if (!manager.StartJoystick()) {
        std::fprintf(stderr, "the joystick subsystem did not start: %s\n", qPrintable(manager.error()));
        return 2;
    }
    const double waiting = loadWhileIdle(app, seconds);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 12, 1);
    double following = -1;
    if (index >= 0) {
        manager.Pump();
        following = manager.hasJoystick() ? loadWhileIdle(app, seconds) : -1;
        SDL_JoystickDetachVirtual(index);
    }
    manager.ReleaseJoystick();
    std::printf("idle event loop                  %6.3f%% of one core\n", baseline * 100);
    bool met = true;
    const auto report = [&](const char *what, double load) {
        const double added = load - baseline;
        met = met && added < 0.01;
        std::printf("%-32s %6.3f%% of one core, %6.3f%% added (limit 1%%)%s\n", what, load * 100, added * 100,
                    added < 0.01 ? "" : "  NOT MET");
    };
    report("no joystick attached", waiting);
    if (following >= 0)
        report("a joystick attached, at rest", following);
    else
        std::printf("a joystick attached, at rest     not measured: no virtual joystick (%s)\n", SDL_GetError());
    return met ? 0 : 1;
}
