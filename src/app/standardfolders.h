#pragma once

#include <QString>

namespace app {

/// Where the running program finds its data and keeps its temporary files.
struct ProgramFolders {
    /// Holds config/, sounds/, languages.xml and manual.txt.
    QString applicationFolder;
    /// Per-user scratch folder for the conversion's temporary files.
    QString tempFolder;
};

/// The running program's folders: the application folder is the executable's own, or the
/// installed share/talvora beside it; the temp folder is a per-user cache folder that only its
/// owner can read, made when missing.
ProgramFolders StandardFolders();

} // namespace app
