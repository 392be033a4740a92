#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

namespace app {

/// The places, in order, where the program looks for the module that holds its window and its
/// tactile graphics: beside the executable (the build tree), then in the installed library
/// folder. The command-line modes run without it, so they load no widget, sound or font library.
QStringList DesktopModuleCandidates(const QString &executableFolder);

/// Loads the desktop module and hands it the command line: it runs the window or --tactile and
/// returns the exit code. A module that cannot be found or loaded is reported on `err`, naming
/// every place looked at, with ExitFailure.
int RunDesktopModule(int argc, char *argv[], std::FILE *err = stderr);

} // namespace app
