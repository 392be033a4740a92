#include "app/commandline.h"
#include "app/programversion.h"
#include "app/standardfolders.h"
#include "mainwindow/frmmain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace {

// The program proper: the main window, opening the file named on the command line.
int RunWindow(int argc, char *argv[], const app::CommandLine &command)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Talvora"));
    QCoreApplication::setApplicationName(QStringLiteral("Talvora"));
    QCoreApplication::setApplicationVersion(app::ProgramVersion());
    mainwindow::frmMain window(app::StandardFolders());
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
    // A tactile graphic is drawn with the GUI module (PDF output), which needs no screen.
    std::unique_ptr<QCoreApplication> application;
    if (command.mode == app::Mode::Tactile && command.error.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
            && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Talvora"));
    QCoreApplication::setApplicationName(QStringLiteral("Talvora"));
    return app::RunCommandLineMode(command);
}
