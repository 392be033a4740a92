/*
 * Speaks each non-empty text through a voice that is made at the first one and then kept.
 */
#include "spokenannouncer.h"

#include "devices/cvoice.h"

namespace mainwindow {

SpokenAnnouncer::SpokenAnnouncer(VoiceMaker makeVoice) : m_makeVoice(std::move(makeVoice)) {}

// Defined here, where cvoice.h is included, because the header only forward-declares the voice
// type that unique_ptr must delete.
SpokenAnnouncer::~SpokenAnnouncer() = default;

void SpokenAnnouncer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    if (!m_voice)
        m_voice = m_makeVoice ? m_makeVoice() : std::make_unique<devices::cVoice>();
    // A maker may return null; the text is then dropped, and the next announcement calls the maker
    // again.
    if (m_voice)
        m_voice->Speak(text);
}

} // namespace mainwindow
