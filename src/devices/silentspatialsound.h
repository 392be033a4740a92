#pragma once

#include "ispatialsound.h"

namespace devices {

/// Keeps the volume level and the playing flag of the positioned cue without making a sound:
/// the program's behaviour on a machine without a sound device.
class SilentSpatialSound : public ISpatialSound
{
public:
    void start() override;
    void shutdown() override;
    void silence() override;
    void setSoundVolume(int &level) override;
    int soundVolume() const override;

    /// Hundredths of a decibel; 10000 after start().
    int masterVolume() const { return m_masterVolume; }

private:
    int m_masterVolume = 10000;
    bool m_playing = false;
};

} // namespace devices
