#include "selfvoicecontroller.h"

#include "advancedcommands.h"
#include "mainwindowcontext.h"
#include "menuitem.h"

#include "devices/cvoice.h"

#include <QAction>
#include <QLineEdit>

namespace mainwindow {

SelfVoiceController::SelfVoiceController(MainWindowContext &context, const MainWindowControls &controls)
    : m_context(context),
      m_selfVoice(makeMenuItem(controls.window, QStringLiteral("mnuOptionsSelfvoice"), QStringLiteral("Speak &connections"),
                               {}, false, false))
{
    m_selfVoice->setCheckable(true);
    // Hidden and disabled by design; the advanced commands show it, ready to use.
    m_context.advancedCommands->add(m_selfVoice);
    m_selfVoice->setEnabled(m_context.advancedCommands->shown());
    connect(m_context.advancedCommands, &AdvancedCommands::shownChanged, m_selfVoice, &QAction::setEnabled);
    connect(controls.txtJoystick, &QLineEdit::textChanged, this, &SelfVoiceController::joystickTextChanged);
}

SelfVoiceController::~SelfVoiceController() = default;

void SelfVoiceController::joystickTextChanged(const QString &text)
{
    if (text == m_lastSpokenJoystickText || !m_selfVoice->isChecked())
        return;
    // Not reset when the option goes off, so switching it on again does not repeat the text.
    m_lastSpokenJoystickText = text;
    if (!m_tts)
        m_tts = m_context.services.makeVoice ? m_context.services.makeVoice() : std::make_unique<devices::cVoice>();
    m_tts->Speak(m_lastSpokenJoystickText);
}

} // namespace mainwindow
