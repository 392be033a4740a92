#include "app/commandline.h"
#include "app/desktoploader.h"
#include "app/programversion.h"

#include <QCoreApplication>

// The command-line modes run here with the core library alone, so that a script converting or
// reading many files does not wait for the window's libraries to load; the window and the
// tactile graphics are in the desktop module, loaded when they are asked for.
int main(int argc, char *argv[])
{
    const app::CommandLine command = app::ParseCommandLine(app::ArgumentsOf(argc, argv));
    if (command.error.isEmpty() && (command.mode == app::Mode::Window || command.mode == app::Mode::Tactile))
        return app::RunDesktopModule(argc, argv);
    QCoreApplication application(argc, argv);
    app::NameProgram();
    return app::RunCommandLineMode(command);
}
