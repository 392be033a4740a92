/*
 * Finds the desktop module, loads it at run time and passes it the untouched arguments. Each
 * candidate path that fails adds its reason to a list, and the next one is tried; the list is
 * reported only when none could be started.
 */
#include "app/desktoploader.h"

#include "app/commandline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace app {

namespace {

using DesktopMain = int (*)(int, char **);

// /proc/self/exe names the executable before any QCoreApplication exists.
QString executableFolder()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

} // namespace

QStringList DesktopModuleCandidates(const QString &executableFolder)
{
    const QDir folder(executableFolder);
    // QDir::filePath returns an absolute name unchanged, so the module folder may be given as
    // absolute or relative to the executable; cleanPath then folds any ".." parts.
    return {folder.filePath(QStringLiteral(TALVORA_DESKTOP_MODULE)),
            QDir::cleanPath(folder.filePath(QStringLiteral(TALVORA_DESKTOP_MODULE_DIR "/" TALVORA_DESKTOP_MODULE)))};
}

int RunDesktopModule(int argc, char *argv[], std::FILE *err)
{
    const QStringList candidates = DesktopModuleCandidates(executableFolder());
    QStringList problems;
    for (const QString &path : candidates) {
        if (!QFileInfo(path).isFile()) {
            problems << path + QStringLiteral(": no such file");
            continue;
        }
        // Loaded for good: its windows and libraries live until the program ends.
        void *module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        // With RTLD_NOW an unresolved symbol fails here, where the next candidate can still be
        // tried, and not later in a running window.
        if (!module) {
            problems << QString::fromLocal8Bit(dlerror());
            continue;
        }
        const auto entry = reinterpret_cast<DesktopMain>(dlsym(module, "TalvoraDesktopMain"));
        if (!entry) {
            problems << path + QStringLiteral(": not a Talvora desktop module");
            continue;
        }
        return entry(argc, argv);
    }
    WriteLine(err, QStringLiteral("talvora: the window and tactile graphics need the module %1, which cannot be loaded: %2")
                       .arg(QStringLiteral(TALVORA_DESKTOP_MODULE), problems.join(QStringLiteral("; "))));
    return ExitFailure;
}

} // namespace app
