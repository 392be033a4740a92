#include "openalerrorsound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>

namespace devices {

struct OpenAlErrorSound::Audio {
    ALCdevice *device = nullptr;   // owned only when we opened it
    ALCcontext *context = nullptr; // owned only when we created it
    ALuint buffer = 0;
    ALuint source = 0;
};

namespace {

ALenum alFormat(const SDL_AudioSpec &wave)
{
    const bool stereo = wave.channels == 2;
    if (wave.channels != 1 && !stereo)
        return 0;
    if (wave.format == AUDIO_U8)
        return stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    if (wave.format == AUDIO_S16LSB)
        return stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    return 0;
}

} // namespace

OpenAlErrorSound::OpenAlErrorSound(const QString &wavePath)
{
    SDL_AudioSpec wave{};
    Uint8 *samples = nullptr;
    Uint32 length = 0;
    // SDL reads the wave file without SDL_Init and rejects anything that is not one.
    if (!SDL_LoadWAV(wavePath.toLocal8Bit().constData(), &wave, &samples, &length))
        return;
    const ALenum format = alFormat(wave);
    if (format == 0) {
        SDL_FreeWAV(samples);
        return;
    }

    auto audio = std::make_unique<Audio>();
    // Share a context another part of the program has made current; otherwise open our own.
    if (!alcGetCurrentContext()) {
        audio->device = alcOpenDevice(nullptr);
        if (!audio->device) {
            SDL_FreeWAV(samples);
            return;
        }
        audio->context = alcCreateContext(audio->device, nullptr);
        if (!audio->context || !alcMakeContextCurrent(audio->context)) {
            if (audio->context)
                alcDestroyContext(audio->context);
            alcCloseDevice(audio->device);
            SDL_FreeWAV(samples);
            return;
        }
    }

    alGetError();
    alGenBuffers(1, &audio->buffer);
    alBufferData(audio->buffer, format, samples, ALsizei(length), ALsizei(wave.freq));
    SDL_FreeWAV(samples);
    alGenSources(1, &audio->source);
    alSourcei(audio->source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(audio->source, AL_POSITION, 0.f, 0.f, 0.f);
    if (alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(audio->source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcei(audio->source, AL_BUFFER, ALint(audio->buffer));
    m_audio = std::move(audio);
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
    if (m_audio->source) {
        alSourceStop(m_audio->source);
        alDeleteSources(1, &m_audio->source);
    }
    if (m_audio->buffer)
        alDeleteBuffers(1, &m_audio->buffer);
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
