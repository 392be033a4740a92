#pragma once

#include "mainwindowcontrols.h"

#include <QList>
#include <QObject>
#include <QSettings>

#include <functional>

namespace mainwindow {

class MainWindowContext;

/// The stored options (sound volume, Sounds, relationship nodes, the note hint, advanced
/// commands) and the Language menu.
class SettingsController : public QObject
{
    Q_OBJECT
public:
    SettingsController(MainWindowContext &context, const MainWindowControls &controls);

    QAction *representAction() const { return m_represent; }
    QAction *showTactileTabletAction() const { return m_showTactileTablet; }
    QAction *soundsAction() const { return m_sounds; }
    QAction *noteHintAction() const { return m_noteHint; }
    /// One item for each language, each named in itself; ticking one switches the language.
    const QList<QAction *> &languageActions() const { return m_languages; }

    /// Start-up: ticks the language in force, starts the spatial sound and applies the stored
    /// volume and switches.
    void Load();
    /// Shutdown: writes the switches and the volume.
    void Store() const;
    /// Called after a language was chosen and applied to the loaded windows.
    void setLanguageApplied(std::function<void()> handler) { m_languageApplied = std::move(handler); }

    /// "True" or "False", as switches are stored.
    static QString truthText(bool value);
    /// The per-user settings store.
    static QSettings userSettings();

private:
    void tickLanguage() const;
    void chooseLanguage(QAction *item);

    MainWindowContext &m_context;
    MainWindowControls m_controls;
    std::function<void()> m_languageApplied;
    /// As stored, so that showing advanced commands for one run does not change the setting.
    bool m_showAdvancedCommands = false;
    QAction *m_represent;
    QAction *m_showTactileTablet;
    QAction *m_sounds;
    QAction *m_noteHint;
    QList<QAction *> m_languages;
};

} // namespace mainwindow
