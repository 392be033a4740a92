#pragma once

#include <AL/alc.h>

namespace devices {

/// The program's one OpenAL output: the default device with a context made current for the
/// whole process, shared by the error sound and the positioned cue. Without a device it stays
/// closed and every sound is silent.
class OpenAlDevice
{
public:
    OpenAlDevice();
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice &) = delete;
    OpenAlDevice &operator=(const OpenAlDevice &) = delete;

    bool isOpen() const { return m_context != nullptr; }
    /// Resets the device asking for head-related (3-D headphone) rendering or for plain
    /// panning. Returns whether head-related rendering is in force afterwards; false when the
    /// device refuses it or cannot be reset.
    bool setHrtf(bool on);
    bool hrtfActive() const;

private:
    ALCdevice *m_device = nullptr;
    ALCcontext *m_context = nullptr;
};

} // namespace devices
