#include "app/commandline.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/standardfolders.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

// The program proper: the main window, opening the file named on the command line.
int RunWindow(int argc, char *argv[], const app::CommandLine &command)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Talvora"));
    QCoreApplication::setApplicationName(QStringLiteral("Talvora"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.4.0"));
    mainwindow::frmMain window(mainwindow::StandardFolders());
    if (command.advancedCommands)
        window.ShowAdvancedCommands();
    window.OpenCommandLine(command.file);
    window.show();
    return application.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const app::CommandLine command = app::ParseCommandLine(app::ArgumentsOf(argc, argv));
    if (command.mode == app::Mode::Window && command.error.isEmpty())
        return RunWindow(argc, argv, command);
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Talvora"));
    QCoreApplication::setApplicationName(QStringLiteral("Talvora"));
    return app::RunCommandLineMode(command);
}
