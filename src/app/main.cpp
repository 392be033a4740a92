#include "app/commandline.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    const app::CommandLine command = app::ParseCommandLine(app::ArgumentsOf(argc, argv));
    if (command.mode == app::Mode::Window && command.error.isEmpty()) {
        // The main window starts here once it exists; until then only the modes run.
        return app::RunCommandLineMode(command);
    }
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Talvora"));
    QCoreApplication::setApplicationName(QStringLiteral("Talvora"));
    return app::RunCommandLineMode(command);
}
