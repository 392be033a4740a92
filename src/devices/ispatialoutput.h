#pragma once

namespace devices {

/// Where the positioned cue is heard: the audio device behind modSpatialSound. Every operation
/// may fail silently; the caller carries on either way.
class ISpatialOutput
{
public:
    virtual ~ISpatialOutput() = default;
    virtual void start() = 0;
    virtual void shutdown() = 0;
    /// Starts the looping cue at the listener-relative place (x right, y up, z ahead), with the
    /// master volume in hundredths of a decibel.
    virtual void play(float x, float y, float z, int masterVolume) = 0;
    /// Stops the cue at once; harmless when none is sounding.
    virtual void stop() = 0;
    /// See ISpatialSound::setHeadphones.
    virtual bool setHeadphones(bool on) = 0;
};

} // namespace devices
