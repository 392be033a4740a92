#pragma once

#include "ispatialoutput.h"

#include <QString>

namespace devices {

class OpenAlDevice;

/// The positioned cue on OpenAL: one looping, listener-relative source playing a wave file,
/// its gain set from the master volume. Silent when the device is closed or the file unreadable.
class OpenAlSpatialOutput final : public ISpatialOutput
{
public:
    OpenAlSpatialOutput(OpenAlDevice &device, const QString &wavePath);
    ~OpenAlSpatialOutput() override;
    OpenAlSpatialOutput(const OpenAlSpatialOutput &) = delete;
    OpenAlSpatialOutput &operator=(const OpenAlSpatialOutput &) = delete;

    void start() override;
    void shutdown() override;
    void play(float x, float y, float z, int masterVolume) override;
    void stop() override;
    bool setHeadphones(bool on) override;

    /// True once started on an open device with the file loaded.
    bool isReady() const { return m_source != 0; }

private:
    OpenAlDevice &m_device;
    QString m_wavePath;
    unsigned m_buffer = 0;
    unsigned m_source = 0;
};

} // namespace devices
