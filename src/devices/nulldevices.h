#pragma once

#include "isoundplayer.h"

namespace devices {

// Stand-ins for devices the program runs without: each does nothing, as the program
// does when the device is missing.

class NullSoundPlayer final : public ISoundPlayer
{
public:
    void playError() override {}
};

} // namespace devices
