/*
 * Ties the headphones tick to the rendering mode of the spatial sound device and opens the volume
 * dialog. Ticking the item, by the user or from Load, emits toggled, and headphonesToggled passes
 * the choice to the device and takes the tick back if it is refused. Store saves the tick as it
 * then stands, so a refused choice is stored as False.
 */
#include "soundcontroller.h"

#include "frmvolume.h"
#include "mainwindowcontext.h"
#include "menuitem.h"
#include "settingscontroller.h"

#include "devices/ispatialsound.h"
#include "documents/diagramvalues.h"

#include <QAction>
#include <QSignalBlocker>

namespace mainwindow {

namespace {

const QString kHeadphonesChecked = QStringLiteral("mnuOptionsHeadphones.Checked");

} // namespace

SoundController::SoundController(MainWindowContext &context, QWidget *window)
    : m_context(context), m_window(window),
      m_soundVolume(makeMenuItem(window, QStringLiteral("mnuOptionsSoundvolume"), QStringLiteral("Sound &Volume..."))),
      m_headphones(makeMenuItem(window, QStringLiteral("mnuOptionsHeadphones"), QStringLiteral("&Headphones (3-D sound)")))
{
    m_headphones->setCheckable(true);
    // This must be connected before Load runs, because Load reaches the device only through this
    // signal.
    connect(m_headphones, &QAction::toggled, this, &SoundController::headphonesToggled);
    connect(m_soundVolume, &QAction::triggered, this, &SoundController::ShowVolumeDialog);
}

void SoundController::Load()
{
    QSettings settings = SettingsController::userSettings();
    settings.beginGroup(QStringLiteral("Options"));
    const auto stored = documents::ParseTruthValue(settings.value(kHeadphonesChecked).toString());
    // toggled is emitted only when the tick changes: a stored True calls the device, while False
    // on the still unticked item calls nothing.
    m_headphones->setChecked(stored.value_or(false));
}

void SoundController::Store() const
{
    QSettings settings = SettingsController::userSettings();
    settings.beginGroup(QStringLiteral("Options"));
    settings.setValue(kHeadphonesChecked, SettingsController::truthText(m_headphones->isChecked()));
}

void SoundController::headphonesToggled(bool on)
{
    const bool rendering3D = m_context.services.spatialSound->setHeadphones(on);
    if (on && !rendering3D) {
        // The device refused: it pans as before, and the tick says so.
        const QSignalBlocker quiet(m_headphones);
        // Without the blocker this would emit toggled and enter headphonesToggled a second time,
        // with false.
        m_headphones->setChecked(false);
    }
}

void SoundController::ShowVolumeDialog()
{
    // Made when first needed; like every dialog loaded after start-up it keeps its built-in
    // captions until a language is chosen while it is loaded.
    if (!m_volumeDialog)
        m_volumeDialog = new frmVolume(*m_context.services.spatialSound, m_window);
    // exec is modal and returns once the dialog is closed; the same dialog object serves the next
    // opening.
    m_volumeDialog->exec();
}

} // namespace mainwindow
