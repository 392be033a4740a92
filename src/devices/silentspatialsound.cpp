#include "silentspatialsound.h"

#include <algorithm>
#include <cmath>

namespace devices {

void SilentSpatialSound::start()
{
    m_masterVolume = 10000;
}

void SilentSpatialSound::shutdown()
{
    silence();
}

void SilentSpatialSound::silence()
{
    m_playing = false;
}

void SilentSpatialSound::setSoundVolume(int &level)
{
    level = std::clamp(level, 0, 10);
    m_masterVolume = 200 * level - 1800;
    silence();
}

int SilentSpatialSound::soundVolume() const
{
    // Halves go to the even neighbour, so the start-up volume 10000 reads as level 59.
    return int(std::nearbyint((m_masterVolume - 200) / 200.0 + 10));
}

} // namespace devices
