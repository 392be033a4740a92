/*
 * Opens the default OpenAL device with one context made current for the process, and later
 * switches head-related rendering by resetting that same device. The constructor leaves the device
 * and context either both set or both null, so the other methods test the context alone to learn
 * whether the device can be used.
 */
#include "openaldevice.h"

#include <AL/alext.h>

namespace devices {

OpenAlDevice::OpenAlDevice()
{
    m_device = alcOpenDevice(nullptr);
    if (!m_device)
        return;
    // Plain panning until headphones are asked for; the device's own default may differ.
    const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    const bool canAskForHrtf = alcIsExtensionPresent(m_device, "ALC_SOFT_HRTF");
    m_context = alcCreateContext(m_device, canAskForHrtf ? attributes : nullptr);
    if (!m_context || !alcMakeContextCurrent(m_context)) {
        if (m_context)
            alcDestroyContext(m_context);
        m_context = nullptr;
        alcCloseDevice(m_device);
        m_device = nullptr;
    }
}

OpenAlDevice::~OpenAlDevice()
{
    if (!m_context)
        return;
    // Detached first because a context should not be destroyed while current; a different context
    // that has become current is left alone.
    if (alcGetCurrentContext() == m_context)
        alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

bool OpenAlDevice::setHrtf(bool on)
{
    if (!isOpen() || !alcIsExtensionPresent(m_device, "ALC_SOFT_HRTF"))
        return false;
    auto resetDevice = reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(m_device, "alcResetDeviceSOFT"));
    if (!resetDevice)
        return false;
    const ALCint attributes[] = {ALC_HRTF_SOFT, on ? ALC_TRUE : ALC_FALSE, 0};
    resetDevice(m_device, attributes);
    // The attribute is only a request, so the answer is read back from the device.
    return hrtfActive();
}

bool OpenAlDevice::hrtfActive() const
{
    if (!isOpen() || !alcIsExtensionPresent(m_device, "ALC_SOFT_HRTF"))
        return false;
    ALCint active = ALC_FALSE;
    alcGetIntegerv(m_device, ALC_HRTF_SOFT, 1, &active);
    return active == ALC_TRUE;
}

} // namespace devices
