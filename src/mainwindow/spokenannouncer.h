#pragma once

#include "iannouncer.h"

#include <functional>
#include <memory>

namespace devices {
class IVoice;
}

namespace mainwindow {

/// Announces through the program's own voice (speech-dispatcher), which is connected the first
/// time something is announced; with no speech service the announcement is silent.
class SpokenAnnouncer final : public IAnnouncer
{
public:
    using VoiceMaker = std::function<std::unique_ptr<devices::IVoice>()>;
    /// `makeVoice` makes the voice when it is first needed; speech-dispatcher when empty.
    explicit SpokenAnnouncer(VoiceMaker makeVoice = {});
    ~SpokenAnnouncer() override;

    void announce(const QString &text) override;

private:
    VoiceMaker m_makeVoice;
    std::unique_ptr<devices::IVoice> m_voice;
};

} // namespace mainwindow
