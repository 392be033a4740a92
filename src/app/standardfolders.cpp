/*
 * Works out the data and scratch folders afresh on each call. It needs a live QCoreApplication,
 * and NameProgram must have run first because the cache path is built from the names it sets.
 */
#include "app/standardfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace app {

ProgramFolders StandardFolders()
{
    ProgramFolders folders;
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString installed = QDir(executableFolder).absoluteFilePath(QStringLiteral("../share/talvora"));
    // languages.xml is the marker: a copy beside the executable wins, and with none in either
    // place the executable's folder is returned.
    const bool besideExecutable = QFile::exists(executableFolder + QStringLiteral("/languages.xml"));
    folders.applicationFolder = !besideExecutable && QFile::exists(installed + QStringLiteral("/languages.xml"))
        ? QDir::cleanPath(installed)
        : executableFolder;

    folders.tempFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/temp");
    if (QDir().mkpath(folders.tempFolder))
        QFile::setPermissions(folders.tempFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folders;
}

} // namespace app
