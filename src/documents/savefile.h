#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

namespace documents {

/// Writes a file through QSaveFile: `write` fills the device; the old file is replaced only
/// when everything was written. On failure `error` gets "path: reason" and the old file stays.
bool WriteFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error);

} // namespace documents
