#pragma once

// An audio output for the positioned cue that records what it was asked to do, in order.

#include "devices/ispatialoutput.h"

#include <QString>
#include <QStringList>

struct RecordingSpatialOutput final : devices::ISpatialOutput {
    struct Play {
        float x, y, z;
        int masterVolume;
    };
    QList<Play> plays;
    /// "start", "play", "stop", "shutdown" and "headphones on/off" in the order they came.
    QStringList calls;
    bool hrtfGranted = true;

    void start() override { calls.append(QStringLiteral("start")); }
    void shutdown() override { calls.append(QStringLiteral("shutdown")); }
    void play(float x, float y, float z, int masterVolume) override
    {
        calls.append(QStringLiteral("play"));
        plays.append({x, y, z, masterVolume});
    }
    void stop() override { calls.append(QStringLiteral("stop")); }
    bool setHeadphones(bool on) override
    {
        calls.append(on ? QStringLiteral("headphones on") : QStringLiteral("headphones off"));
        return on && hrtfGranted;
    }
};
