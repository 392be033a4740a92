#include "settingscontroller.h"

#include "advancedcommands.h"
#include "mainwindowcontext.h"

#include "devices/ispatialsound.h"
#include "localisation/clanguage.h"

#include <QMenu>
#include <QSettings>

#include <cmath>

namespace mainwindow {

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kSoundVolume = QStringLiteral("Sound volume");
const QString kSoundsChecked = QStringLiteral("mnuOptionsSounds.Checked");
const QString kRepresentChecked = QStringLiteral("mnuOptionsRepresent.Checked");
const QString kShowAdvancedCommands = QStringLiteral("Show advanced commands");

} // namespace

QSettings SettingsController::userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Talvora"), QStringLiteral("Talvora"));
}

QString SettingsController::truthText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

SettingsController::SettingsController(MainWindowContext &context, const MainWindowControls &controls, QObject *parent)
    : QObject(parent), m_context(context), m_controls(controls)
{
    if (QMenu *languageMenu = m_controls.window->findChild<QMenu *>(QStringLiteral("mnuOptionsLanguage")))
        connect(languageMenu, &QMenu::triggered, this, &SettingsController::chooseLanguage);
}

std::optional<bool> SettingsController::truthValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double number = trimmed.toDouble(&isNumber);
    if (isNumber)
        return number != 0;
    return std::nullopt;
}

std::optional<int> SettingsController::integerValue(const QString &text)
{
    bool isNumber = false;
    const double number = text.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number) || std::fabs(number) > 2147483647.0)
        return std::nullopt;
    return int(std::nearbyint(number));
}

void SettingsController::Load()
{
    tickLanguage();
    devices::ISpatialSound *spatial = m_context.services.spatialSound;
    spatial->StartSpatialSound();

    QSettings settings = userSettings();
    settings.beginGroup(kOptions);
    if (const auto volume = integerValue(settings.value(kSoundVolume, QStringLiteral("5")).toString())) {
        int level = *volume;
        spatial->SetSoundVolume(level);
    }
    if (const auto sounds = truthValue(settings.value(kSoundsChecked, QStringLiteral("True")).toString()))
        m_controls.action(QStringLiteral("mnuOptionsSounds"))->setChecked(*sounds);
    if (const auto represent = truthValue(settings.value(kRepresentChecked, QStringLiteral("False")).toString()))
        m_controls.action(QStringLiteral("mnuOptionsRepresent"))->setChecked(*represent);
    m_showAdvancedCommands = truthValue(settings.value(kShowAdvancedCommands).toString()).value_or(false);
    if (m_context.advancedCommands)
        m_context.advancedCommands->setShown(m_showAdvancedCommands);
}

void SettingsController::Store() const
{
    QSettings settings = userSettings();
    settings.beginGroup(kOptions);
    settings.setValue(kRepresentChecked, truthText(m_controls.action(QStringLiteral("mnuOptionsRepresent"))->isChecked()));
    settings.setValue(kSoundsChecked, truthText(m_controls.action(QStringLiteral("mnuOptionsSounds"))->isChecked()));
    settings.setValue(kSoundVolume, QString::number(m_context.services.spatialSound->GetSoundVolume()));
    // Written even when false, so that a user editing the settings file finds the switch.
    settings.setValue(kShowAdvancedCommands, truthText(m_showAdvancedCommands));
}

void SettingsController::tickLanguage() const
{
    const QString inForce = m_context.language ? m_context.language->language() : QString();
    const auto items = m_controls.window->findChildren<QAction *>();
    for (QAction *item : items) {
        if (item->objectName().startsWith(QLatin1String("mnuOptionsLanguage")) && item->isCheckable())
            item->setChecked(item->data().toString() == inForce);
    }
}

void SettingsController::chooseLanguage(QAction *item)
{
    if (!m_context.language || !item->isCheckable())
        return;
    m_context.language->setLanguage(item->data().toString());
    item->setChecked(true);
    if (m_languageApplied)
        m_languageApplied();
}

} // namespace mainwindow
