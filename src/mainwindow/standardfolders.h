#pragma once

#include "mainwindowcontext.h"

namespace mainwindow {

/// The running program's folders: the application folder is the executable's own, or the
/// installed share/talvora beside it; the temp folder is a per-user cache folder that only its
/// owner can read, made when missing.
MainWindowFolders StandardFolders();

} // namespace mainwindow
