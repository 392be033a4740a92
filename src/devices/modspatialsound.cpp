#include "modspatialsound.h"

#include <algorithm>
#include <cmath>

namespace devices {

modSpatialSound::modSpatialSound(std::unique_ptr<ISpatialOutput> output) : m_output(std::move(output)) {}

modSpatialSound::~modSpatialSound() = default;

void modSpatialSound::StartSpatialSound()
{
    if (m_output)
        m_output->start();
    m_masterVolume = 10000;
}

void modSpatialSound::ShutdownSpatialSound()
{
    StopSpatialSound();
    if (m_output)
        m_output->shutdown();
}

SpatialPosition modSpatialSound::DirectionPosition(int direction)
{
    // nearbyint rounds halves to even in the default rounding mode: 22.5 gives 22, 67.5 gives 68.
    const float angle = float(std::nearbyint(direction * 22.5));
    const float radians = angle * 3.142f / 180.f;
    auto snap = [](float value) { return value > -0.01f && value < 0.01f ? 0.f : value; };
    return {snap(std::sin(radians)), snap(std::cos(radians))};
}

void modSpatialSound::PlayDirectionSound(int direction)
{
    if (!mayPlay())
        return;
    const SpatialPosition position = DirectionPosition(direction);
    PlaySpatialSegment(position.x, position.z);
}

void modSpatialSound::PlayPositionSound(float x, float z)
{
    if (!mayPlay())
        return;
    PlaySpatialSegment(x, z);
}

void modSpatialSound::PlaySpatialSegment(float x, float z)
{
    if (m_output)
        m_output->play(x, 0.f, z, m_masterVolume);
    // Set even when the output failed, so the next play waits for the next silence.
    m_spatialSoundPlaying = true;
}

void modSpatialSound::SilenceSpatialSound()
{
    if (m_spatialSoundPlaying)
        StopSpatialSound();
}

void modSpatialSound::StopSpatialSound()
{
    if (m_output)
        m_output->stop();
    m_spatialSoundPlaying = false;
}

int modSpatialSound::GetSoundVolume() const
{
    // Halves go to the even neighbour, so the start-up volume 10000 reads as level 59.
    return int(std::nearbyint((m_masterVolume - 200) / 200.0 + 10));
}

void modSpatialSound::SetSoundVolume(int &level)
{
    level = std::clamp(level, 0, 10);
    m_masterVolume = 200 * level - 1800;
    StopSpatialSound();
}

bool modSpatialSound::setHeadphones(bool on)
{
    return m_output && m_output->setHeadphones(on);
}

} // namespace devices
