#pragma once

namespace devices {

/// The positioned, looping cue and its volume level (0..10). There is never more than one cue;
/// callers silence before every play, since a play is refused while a cue is sounding.
class ISpatialSound
{
public:
    virtual ~ISpatialSound() = default;
    virtual void StartSpatialSound() = 0;
    virtual void ShutdownSpatialSound() = 0;
    /// Plays the cue in joystick direction 0..15: 0 straight ahead, growing clockwise (4 right).
    virtual void PlayDirectionSound(int direction) = 0;
    /// Plays the cue at (x, 0, z): +x right, +z ahead, each in -1..+1 from the map.
    virtual void PlayPositionSound(float x, float z) = 0;
    /// Stops the cue if one is sounding.
    virtual void SilenceSpatialSound() = 0;
    virtual void StopSpatialSound() = 0;
    /// 59 before a level was set (the start-up master volume).
    virtual int GetSoundVolume() const = 0;
    /// Clamps level to 0..10 (the caller's variable too), ends any cue and applies the level at
    /// the next play.
    virtual void SetSoundVolume(int &level) = 0;
    /// The Sounds option: while off no cue starts; one already sounding goes on until silenced.
    virtual void setSoundsEnabled(bool enabled) = 0;
    /// Asks for 3-D rendering for headphones (on) or plain panning (off). True when 3-D
    /// rendering is in force afterwards.
    virtual bool setHeadphones(bool on) = 0;
};

} // namespace devices
