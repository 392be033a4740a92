#pragma once

#include "mainwindowcontrols.h"

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QLineEdit;

namespace devices {
class IVoice;
}

namespace mainwindow {

class MainWindowContext;

/// Self-voicing: while "Speak connections" is ticked, each new text of the joystick box is
/// spoken by the program's own voice, which is made the first time it is needed.
class SelfVoiceController : public QObject
{
    Q_OBJECT
public:
    SelfVoiceController(MainWindowContext &context, const MainWindowControls &controls);
    ~SelfVoiceController() override;

    /// "Speak connections", shown and enabled with the advanced commands.
    QAction *selfVoiceAction() const { return m_selfVoice; }

    /// The voice; null until something was to be spoken.
    devices::IVoice *tts() const { return m_tts.get(); }
    const QString &lastSpokenJoystickText() const { return m_lastSpokenJoystickText; }

private:
    void joystickTextChanged(const QString &text);

    MainWindowContext &m_context;
    QAction *m_selfVoice;
    std::unique_ptr<devices::IVoice> m_tts;
    QString m_lastSpokenJoystickText;
};

} // namespace mainwindow
