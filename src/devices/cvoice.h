#pragma once

#include "ivoice.h"

#include <chrono>
#include <memory>

namespace devices {

/// The speech-dispatcher voice. Connecting and speaking happen on a thread of its own: a wedged
/// daemon can hold a call for minutes, and the window must go on answering keys meanwhile.
/// Only the newest request waits; a call that takes longer than the time-out ends speech for
/// good (nothing said late, no more tries). With no speech service the voice is silent.
class cVoice final : public IVoice
{
public:
    explicit cVoice(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    ~cVoice() override;
    cVoice(const cVoice &) = delete;
    cVoice &operator=(const cVoice &) = delete;

    void Speak(const QString &toSpeak) override;
    void StopSpeaking() override;

    /// False once the service was found missing or stopped answering within the time-out.
    bool isAvailable() const;

private:
    struct Worker;
    std::shared_ptr<Worker> m_worker;
};

} // namespace devices
