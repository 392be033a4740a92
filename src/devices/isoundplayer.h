#pragma once

namespace devices {

/// Plays the short, non-positional error cue; returns at once.
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;
    virtual void playError() = 0;
};

} // namespace devices
