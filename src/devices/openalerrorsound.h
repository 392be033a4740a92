#pragma once

#include "isoundplayer.h"

#include <QString>

#include <memory>

namespace devices {

/// Plays a wave file on a non-positional OpenAL source, asynchronously. Without a sound
/// device or a readable file it stays silent.
class OpenAlErrorSound final : public ISoundPlayer
{
public:
    explicit OpenAlErrorSound(const QString &wavePath);
    ~OpenAlErrorSound() override;
    OpenAlErrorSound(const OpenAlErrorSound &) = delete;
    OpenAlErrorSound &operator=(const OpenAlErrorSound &) = delete;

    void playError() override;
    /// True when a device opened and the file was loaded.
    bool isReady() const;

private:
    void release();

    struct Audio;
    std::unique_ptr<Audio> m_audio;
};

} // namespace devices
