#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz {

/// Keeps the open path to the program itself: an input that reads as PlantUML text would
/// otherwise start the plantuml program, which takes seconds and fuzzes nothing of ours.
void withoutExternalPrograms();

/// The bytes libFuzzer hands over, as a QByteArray that does not copy them.
QByteArray bytesOf(const uint8_t *data, size_t size);

/// A folder of this process's own, made at the first call and removed at exit, where inputs
/// that must be files are written.
QString scratchFolder();

/// Writes `bytes` to `name` in the scratch folder and returns the path.
QString writeScratchFile(const QString &name, const QByteArray &bytes);

/// Ends the process with a message on stderr, so that the fuzzer records the input.
[[noreturn]] void fail(const char *what, const QString &detail);

} // namespace fuzz
