#pragma once

namespace devices {

/// The positioned, looping cue and its volume level (0..10).
class ISpatialSound
{
public:
    virtual ~ISpatialSound() = default;
    virtual void start() = 0;
    virtual void shutdown() = 0;
    /// Stops the cue if one is sounding.
    virtual void silence() = 0;
    /// Clamps level to 0..10 (the caller's variable too) and applies it at the next play.
    virtual void setSoundVolume(int &level) = 0;
    virtual int soundVolume() const = 0;
};

} // namespace devices
