/*
 * Shared helpers for the fuzz targets: input bytes wrapped without a copy, scratch files in one
 * temporary folder, and a failure that aborts the process.
 */
#include "fuzzsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

void withoutExternalPrograms()
{
    qputenv("PATH", "/nonexistent");
}

QByteArray bytesOf(const uint8_t *data, size_t size)
{
    // The array borrows the caller's buffer, so it must not outlive the call that received the
    // data.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString scratchFolder()
{
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        auto made = std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            fail("no scratch folder", made->errorString());
        return made;
    }();
    return folder->path();
}

QString writeScratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    // Truncate matters because the targets reuse one name: a short input written over a longer one
    // leaves no tail. A partial write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write a scratch file", path);
    return path;
}

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz target: %s\n%s\n", what, detail.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz
