#include "openalspatialoutput.h"

#include "openaldevice.h"
#include "openalwave.h"

#include <AL/al.h>

#include <cmath>

namespace devices {

OpenAlSpatialOutput::OpenAlSpatialOutput(OpenAlDevice &device, const QString &wavePath)
    : m_device(device), m_wavePath(wavePath)
{
}

OpenAlSpatialOutput::~OpenAlSpatialOutput()
{
    shutdown();
}

void OpenAlSpatialOutput::start()
{
    if (!m_device.isOpen() || m_source)
        return;
    m_buffer = LoadWaveBuffer(m_wavePath);
    if (!m_buffer)
        return;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    // Placed relative to the listener, who never moves; the cue repeats until it is stopped.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source, AL_LOOPING, AL_TRUE);
    alSourcei(source, AL_BUFFER, ALint(m_buffer));
    // The top level is 2 dB above full scale; OpenAL would otherwise cap the gain at 1.
    alSourcef(source, AL_MAX_GAIN, 2.f);
    if (alGetError() != AL_NO_ERROR) {
        if (source)
            alDeleteSources(1, &source);
        alDeleteBuffers(1, &m_buffer);
        m_buffer = 0;
        return;
    }
    m_source = source;
}

void OpenAlSpatialOutput::shutdown()
{
    if (m_source) {
        alSourceStop(m_source);
        alDeleteSources(1, &m_source);
        m_source = 0;
    }
    if (m_buffer) {
        alDeleteBuffers(1, &m_buffer);
        m_buffer = 0;
    }
}

void OpenAlSpatialOutput::play(float x, float y, float z, int masterVolume)
{
    if (!m_source)
        return;
    alSourceStop(m_source);
    // OpenAL's listener looks down -z, so "ahead" is negative z there.
    alSource3f(m_source, AL_POSITION, x, y, -z);
    // Hundredths of a decibel to an amplitude factor.
    alSourcef(m_source, AL_GAIN, std::pow(10.f, float(masterVolume) / 2000.f));
    alSourceRewind(m_source);
    alSourcePlay(m_source);
}

void OpenAlSpatialOutput::stop()
{
    if (m_source)
        alSourceStop(m_source);
}

bool OpenAlSpatialOutput::setHeadphones(bool on)
{
    return m_device.setHrtf(on);
}

} // namespace devices
