/*
 * Turns a wave file into an OpenAL buffer: SDL decodes the file, the sample layout is matched to
 * an OpenAL format, and the samples are uploaded. A context must be current before the call, and
 * the caller owns the returned buffer.
 */
#include "openalwave.h"

#include <AL/al.h>
#include <SDL.h>

namespace devices {

namespace {

// Gives 0 for a layout not handled here, such as six channels or 32-bit samples.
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

unsigned LoadWaveBuffer(const QString &wavePath)
{
    SDL_AudioSpec wave{};
    Uint8 *samples = nullptr;
    Uint32 length = 0;
    // SDL reads the wave file without SDL_Init and rejects anything that is not one.
    if (!SDL_LoadWAV(wavePath.toLocal8Bit().constData(), &wave, &samples, &length))
        return 0;
    const ALenum format = alFormat(wave);
    if (format == 0) {
        SDL_FreeWAV(samples);
        return 0;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, samples, ALsizei(length), ALsizei(wave.freq));
    // alBufferData has copied the samples, so they are freed whether or not the upload succeeded.
    SDL_FreeWAV(samples);
    if (alGetError() != AL_NO_ERROR) {
        if (buffer)
            alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

} // namespace devices
