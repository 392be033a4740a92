/*
 * Loads one wave file into an OpenAL buffer and plays it from a single source fixed at the
 * listener. The constructor does all the setup, in the context already current or else in one it
 * opens itself. When a step fails, m_audio ends up null, which playError() and isReady() take to
 * mean silence.
 */
#include "openalerrorsound.h"

#include "openalwave.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace devices {

struct OpenAlErrorSound::Audio {
    ALCdevice *device = nullptr;   // owned only when we opened it
    ALCcontext *context = nullptr; // owned only when we created it
    ALuint buffer = 0;
    ALuint source = 0;
};

OpenAlErrorSound::OpenAlErrorSound(const QString &wavePath)
{
    auto audio = std::make_unique<Audio>();
    // Share a context another part of the program has made current; otherwise open our own.
    if (!alcGetCurrentContext()) {
        audio->device = alcOpenDevice(nullptr);
        if (!audio->device)
            return;
        audio->context = alcCreateContext(audio->device, nullptr);
        if (!audio->context || !alcMakeContextCurrent(audio->context)) {
            if (audio->context)
                alcDestroyContext(audio->context);
            alcCloseDevice(audio->device);
            return;
        }
    }

    // Buffers belong to the current context, so this must follow the block above.
    audio->buffer = LoadWaveBuffer(wavePath);
    // From here release() can undo a partial setup, since it skips whatever is still zero or null.
    m_audio = std::move(audio);
    if (!m_audio->buffer) {
        release();
        return;
    }
    // Clears an older error, so that the check below answers only for the calls in between.
    alGetError();
    alGenSources(1, &m_audio->source);
    // Relative to the listener at distance zero, the cue is neither panned nor weakened by
    // distance.
    alSourcei(m_audio->source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(m_audio->source, AL_POSITION, 0.f, 0.f, 0.f);
    if (alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(m_audio->source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcei(m_audio->source, AL_BUFFER, ALint(m_audio->buffer));
    if (alGetError() != AL_NO_ERROR)
        release();
}

OpenAlErrorSound::~OpenAlErrorSound()
{
    release();
}

void OpenAlErrorSound::release()
{
    if (!m_audio)
        return;
    // The source goes before the buffer, because OpenAL refuses to delete a buffer still attached
    // to a source.
    if (m_audio->source) {
        alSourceStop(m_audio->source);
        alDeleteSources(1, &m_audio->source);
    }
    if (m_audio->buffer)
        alDeleteBuffers(1, &m_audio->buffer);
    // Null when the context was shared, which then stays current for its owner.
    if (m_audio->context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_audio->context);
    }
    if (m_audio->device)
        alcCloseDevice(m_audio->device);
    m_audio.reset();
}

void OpenAlErrorSound::playError()
{
    if (!m_audio)
        return;
    // Restarting a cue that is still sounding plays it again from the start.
    alSourceRewind(m_audio->source);
    alSourcePlay(m_audio->source);
}

bool OpenAlErrorSound::isReady() const
{
    return m_audio != nullptr;
}

} // namespace devices
