#include "savefile.h"

#include <QDir>
#include <QSaveFile>

namespace documents {

namespace {

QString reasonOf(const QSaveFile &file)
{
    const QString reason = file.errorString();
    return reason.isEmpty() || reason == u"Unknown error" ? QStringLiteral("the file could not be written") : reason;
}

} // namespace

bool WriteFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // commit() does not notice a failed final flush (a full disk, Qt 6.4): it would put the
    // truncated file in place of the old one. Flush first and keep the old file on failure.
    if (!write(file) || !file.flush()) {
        const QString reason = reasonOf(file);
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace documents
