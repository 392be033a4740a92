#pragma once

#include <QString>

namespace devices {

/// Reads a mono or stereo 8- or 16-bit wave file into a new buffer of the current OpenAL
/// context. Returns the buffer's name, or 0 when the file is missing, is not such a wave file
/// or OpenAL refused it.
unsigned LoadWaveBuffer(const QString &wavePath);

} // namespace devices
