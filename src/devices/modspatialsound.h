#pragma once

#include "ispatialoutput.h"
#include "ispatialsound.h"

#include <memory>

namespace devices {

/// A place in the listener's horizontal plane.
struct SpatialPosition {
    float x = 0;
    float z = 0;
};

/// The positioned cue's rules: the two play guards, the direction arithmetic, the master
/// volume and the playing flag. The sound itself goes to an ISpatialOutput; without one the
/// rules still run and nothing is heard.
class modSpatialSound : public ISpatialSound
{
public:
    explicit modSpatialSound(std::unique_ptr<ISpatialOutput> output = nullptr);
    ~modSpatialSound() override;

    void StartSpatialSound() override;
    void ShutdownSpatialSound() override;
    void PlayDirectionSound(int direction) override;
    void PlayPositionSound(float x, float z) override;
    void SilenceSpatialSound() override;
    void StopSpatialSound() override;
    int GetSoundVolume() const override;
    void SetSoundVolume(int &level) override;
    void setSoundsEnabled(bool enabled) override { m_soundsEnabled = enabled; }
    bool setHeadphones(bool on) override;

    /// Where PlayDirectionSound places the cue: the direction's angle in whole degrees
    /// (halves to even), sine and cosine with 3.142 for pi, values within 0.01 of 0 made 0.
    static SpatialPosition DirectionPosition(int direction);

    /// Hundredths of a decibel; 10000 after StartSpatialSound.
    int masterVolume() const { return m_masterVolume; }
    bool spatialSoundPlaying() const { return m_spatialSoundPlaying; }
    ISpatialOutput *output() const { return m_output.get(); }

private:
    bool mayPlay() const { return m_soundsEnabled && !m_spatialSoundPlaying; }
    void PlaySpatialSegment(float x, float z);

    std::unique_ptr<ISpatialOutput> m_output;
    int m_masterVolume = 10000;
    bool m_spatialSoundPlaying = false;
    bool m_soundsEnabled = true;
};

} // namespace devices
