#pragma once

#include "modspatialsound.h"

namespace devices {

/// The positioned cue's rules without a sound: the program's behaviour on a machine where no
/// audio device opens.
class SilentSpatialSound : public modSpatialSound
{
public:
    SilentSpatialSound() : modSpatialSound(nullptr) {}
};

} // namespace devices
