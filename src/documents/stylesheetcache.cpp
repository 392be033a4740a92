/*
 * Keeps compiled stylesheets in a process-wide table keyed by absolute path, each with stamps of
 * the files it was built from. A lookup compares the stamps with the disk again and returns the
 * stored stylesheet only if none differs; otherwise the stylesheet is compiled and its entry
 * replaced.
 */
#include "documents/stylesheetcache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <mutex>
#include <utility>
#include <vector>

namespace documents {

namespace {

/// What a file on disk looked like when the stylesheet was compiled from it.
struct FileStamp {
    QString path;
    QDateTime modified;
    qint64 size = -1;

    static FileStamp of(const QString &path)
    {
        const QFileInfo info(path);
        // A file that is gone has size -1, so deleting a source also makes its stamp differ.
        return FileStamp{path, info.lastModified(), info.exists() ? info.size() : -1};
    }
    bool operator==(const FileStamp &other) const = default;
};

struct Compiled {
    std::shared_ptr<const XsltStylesheet> stylesheet;
    std::vector<FileStamp> sources;

    bool current() const
    {
        for (const FileStamp &source : sources) {
            if (!(FileStamp::of(source.path) == source))
                return false;
        }
        return true;
    }
};

} // namespace

std::shared_ptr<const XsltStylesheet> CompiledStylesheet(const QString &path, QString *error)
{
    static std::mutex guard;
    // Never destroyed; see the header.
    static auto *compiled = new QHash<QString, Compiled>();
    const QString key = QFileInfo(path).absoluteFilePath();
    {
        const std::lock_guard<std::mutex> lock(guard);
        const auto found = compiled->constFind(key);
        if (found != compiled->constEnd() && found->current())
            return found->stylesheet;
    }
    // Stamped before compiling: a file changed meanwhile is compiled again next time.
    std::vector<FileStamp> sources{FileStamp::of(key)};
    // Compiled without the lock, so a slow compilation does not hold up other threads. Two threads
    // may compile the same path at once; the later entry replaces the earlier, whose callers keep
    // it through their shared_ptr.
    auto stylesheet = std::make_shared<XsltStylesheet>(XsltStylesheet::load(path, error));
    if (stylesheet->isNull())
        return nullptr;
    for (const QString &source : stylesheet->sourceFiles()) {
        if (source != key)
            sources.push_back(FileStamp::of(source));
    }
    const std::lock_guard<std::mutex> lock(guard);
    (*compiled)[key] = Compiled{stylesheet, std::move(sources)};
    return stylesheet;
}

} // namespace documents
