#pragma once

#include <QString>

namespace devices {

/// A text-to-speech voice. Both operations return at once.
class IVoice
{
public:
    virtual ~IVoice() = default;
    /// Discards whatever is being said or waits to be said, then speaks the text. An empty text
    /// only silences.
    virtual void Speak(const QString &toSpeak) = 0;
    /// Pauses the voice's output.
    virtual void StopSpeaking() = 0;
};

} // namespace devices
