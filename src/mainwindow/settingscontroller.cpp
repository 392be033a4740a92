/*
 * Keeps checkable menu actions as the live state of the user's options and moves that state to and
 * from an INI file. The constructor makes the actions with their starting ticks and publishes
 * three of them through the shared context. Load then lays the stored values over those ticks, and
 * Store writes the ticks back, taking the volume from the spatial sound service. A language choice
 * takes another path: the action group calls chooseLanguage, which changes the context's language
 * object and then runs the callback.
 */
#include "settingscontroller.h"

#include "advancedcommands.h"
#include "mainwindowcontext.h"
#include "menuitem.h"

#include "devices/ispatialsound.h"
#include "documents/diagramvalues.h"
#include "localisation/clanguage.h"

#include <QAction>
#include <QActionGroup>
#include <QSettings>

namespace mainwindow {

namespace {

// The keys below lie in this group, so in the file they stand under [Options].
const QString kOptions = QStringLiteral("Options");
const QString kSoundVolume = QStringLiteral("Sound volume");
const QString kSoundsChecked = QStringLiteral("mnuOptionsSounds.Checked");
const QString kRepresentChecked = QStringLiteral("mnuOptionsRepresent.Checked");
const QString kNoteHintChecked = QStringLiteral("mnuOptionsNotehint.Checked");
const QString kShowAdvancedCommands = QStringLiteral("Show advanced commands");

} // namespace

// QSettings cannot be copied, so this has to return a temporary; a named local would not compile.
// Objects from separate calls work on the same file, and each one's destructor writes out its
// pending changes.
QSettings SettingsController::userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Talvora"), QStringLiteral("Talvora"));
}

// Matches the spelling of the defaults in Load; QSettings would write a bool as lower-case true or
// false.
QString SettingsController::truthText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

SettingsController::SettingsController(MainWindowContext &context, const MainWindowControls &controls)
    : m_context(context), m_controls(controls),
      m_represent(makeMenuItem(controls.window, QStringLiteral("mnuOptionsRepresent"),
                               QStringLiteral("&Represent relationships as nodes"), {}, true, false)),
      m_showTactileTablet(makeMenuItem(controls.window, QStringLiteral("mnuOptionsShowtactiletablet"),
                                       QStringLiteral("Show &tactile tablet"), {}, true, false)),
      m_sounds(makeMenuItem(controls.window, QStringLiteral("mnuOptionsSounds"), QStringLiteral("&Sounds"))),
      m_noteHint(makeMenuItem(controls.window, QStringLiteral("mnuOptionsNotehint"),
                              QStringLiteral("Say when a node has a &note")))
{
    // This item starts unticked, while Sounds and the note hint start ticked; Load uses the same
    // values as defaults for missing keys.
    m_represent->setCheckable(true);
    m_sounds->setCheckable(true);
    m_sounds->setChecked(true);
    m_noteHint->setCheckable(true);
    m_noteHint->setChecked(true);
    m_context.soundsOption = m_sounds;
    m_context.noteHintOption = m_noteHint;
    m_context.representOption = m_represent;
    // The item joins the advanced commands only if that object already exists when this
    // constructor runs.
    if (m_context.advancedCommands)
        m_context.advancedCommands->add(m_represent);

    // An action group is exclusive by default, so ticking one language unticks the one before.
    auto *languages = new QActionGroup(controls.window);
    const QList<QPair<QString, QString>> languageItems = {
        {QStringLiteral("English"), QStringLiteral("&English")},
        {QStringLiteral("Italian"), QStringLiteral("&Italiano")},
        {QStringLiteral("Dutch"), QStringLiteral("Ne&derlands")},
        {QStringLiteral("German"), QStringLiteral("&Deutsch")},
    };
    for (const auto &[languageName, caption] : languageItems) {
        // Each language names itself, so these items carry no tag and are never translated.
        auto *item = new QAction(caption, controls.window);
        // English, for example, gets the object name mnuOptionsLanguageEnglish. The bare name goes
        // into the data, which tickLanguage compares and chooseLanguage applies.
        item->setObjectName(QStringLiteral("mnuOptionsLanguage") + languageName);
        item->setData(languageName);
        item->setCheckable(true);
        languages->addAction(item);
        m_languages.append(item);
    }
    // The group's triggered signal comes from the user activating an item, not from setChecked, so
    // tickLanguage cannot set off a language change.
    connect(languages, &QActionGroup::triggered, this, &SettingsController::chooseLanguage);
}

void SettingsController::Load()
{
    tickLanguage();
    devices::ISpatialSound *spatial = m_context.services.spatialSound;
    spatial->StartSpatialSound();

    QSettings settings = userSettings();
    settings.beginGroup(kOptions);
    // A missing key reads as "5" and sets volume 5; text that does not parse leaves the volume the
    // service started with.
    if (const auto volume = documents::ParseWholeNumber(settings.value(kSoundVolume, QStringLiteral("5")).toString())) {
        int level = *volume;
        spatial->SetSoundVolume(level);
    }
    // The three switches follow one pattern: a missing key gives the default, and unparsable text
    // leaves the constructor's tick alone.
    if (const auto sounds = documents::ParseTruthValue(settings.value(kSoundsChecked, QStringLiteral("True")).toString()))
        m_sounds->setChecked(*sounds);
    if (const auto represent = documents::ParseTruthValue(settings.value(kRepresentChecked, QStringLiteral("False")).toString()))
        m_represent->setChecked(*represent);
    if (const auto noteHint = documents::ParseTruthValue(settings.value(kNoteHintChecked, QStringLiteral("True")).toString()))
        m_noteHint->setChecked(*noteHint);
    // Text that does not parse counts as false here. The value is kept in a member because Store
    // writes it back unchanged, whatever is being shown by then.
    m_showAdvancedCommands = documents::ParseTruthValue(settings.value(kShowAdvancedCommands).toString()).value_or(false);
    if (m_context.advancedCommands)
        m_context.advancedCommands->setShown(m_showAdvancedCommands);
}

void SettingsController::Store() const
{
    QSettings settings = userSettings();
    settings.beginGroup(kOptions);
    settings.setValue(kRepresentChecked, truthText(m_represent->isChecked()));
    settings.setValue(kSoundsChecked, truthText(m_sounds->isChecked()));
    settings.setValue(kNoteHintChecked, truthText(m_noteHint->isChecked()));
    settings.setValue(kSoundVolume, QString::number(m_context.services.spatialSound->GetSoundVolume()));
    // Written even when false, so that a user editing the settings file finds the switch.
    settings.setValue(kShowAdvancedCommands, truthText(m_showAdvancedCommands));
}

void SettingsController::tickLanguage() const
{
    // Without a language object this is an empty string, which equals no item's data, so every
    // language ends up unticked.
    const QString inForce = m_context.language ? m_context.language->language() : QString();
    for (QAction *item : m_languages)
        item->setChecked(item->data().toString() == inForce);
}

void SettingsController::chooseLanguage(QAction *item)
{
    if (!m_context.language)
        return;
    // The language has to change before the callback runs, since the callback is told that the
    // choice is already applied.
    m_context.language->setLanguage(item->data().toString());
    item->setChecked(true);
    if (m_languageApplied)
        m_languageApplied();
}

} // namespace mainwindow
