#pragma once

#include <QString>

namespace app {

/// The program's version, "0.4.0": the project's one version number, set in CMakeLists.txt.
QString ProgramVersion();

/// Gives the application its organisation and application name, on which its settings and
/// standard folders depend: the command-line modes and the window must use the same ones.
void NameProgram();

} // namespace app
