// The entry point of the desktop module: the main window, and the tactile graphics, which draw
// with the GUI module. The executable loads this module only for them, so that the command-line
// modes start without the widget, sound, joystick and braille libraries.
#include "app/commandline.h"
#include "app/programversion.h"
#include "app/standardfolders.h"
#include "app/tactilemode.h"
#include "mainwindow/frmmain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

// The program proper: the main window, opening the file named on the command line.
int runWindow(int argc, char *argv[], const app::CommandLine &command)
{
    QApplication application(argc, argv);
    app::NameProgram();
    QCoreApplication::setApplicationVersion(app::ProgramVersion());
    mainwindow::frmMain window(app::StandardFolders());
    if (command.advancedCommands)
        window.ShowAdvancedCommands();
    window.OpenCommandLine(command.file);
    window.show();
    return application.exec();
}

// A tactile graphic is drawn with the GUI module (PDF output), which needs no screen.
int runTactile(int argc, char *argv[], const app::CommandLine &command)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    app::NameProgram();
    return app::RunTactileMode(command);
}

} // namespace

extern "C" Q_DECL_EXPORT int TalvoraDesktopMain(int argc, char *argv[])
{
    const app::CommandLine command = app::ParseCommandLine(app::ArgumentsOf(argc, argv));
    if (command.error.isEmpty() && command.mode == app::Mode::Window)
        return runWindow(argc, argv, command);
    if (command.error.isEmpty() && command.mode == app::Mode::Tactile)
        return runTactile(argc, argv, command);
    QCoreApplication application(argc, argv);
    app::NameProgram();
    return app::RunCommandLineMode(command);
}
