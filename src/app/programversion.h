#pragma once

#include <QString>

namespace app {

/// The program's version, "0.4.0": the project's one version number, set in CMakeLists.txt.
QString ProgramVersion();

} // namespace app
