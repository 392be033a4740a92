#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace mainwindow {

class MainWindowContext;
class frmVolume;

/// The positioned cue's options: the Sound Volume dialog and "Headphones (3-D sound)", which
/// asks the audio device for head-related rendering so that ahead and behind sound different.
class SoundController : public QObject
{
    Q_OBJECT
public:
    SoundController(MainWindowContext &context, QWidget *window);

    /// "Sound Volume..." opens the dialog.
    QAction *soundVolumeAction() const { return m_soundVolume; }
    QAction *headphonesAction() const { return m_headphones; }
    /// Null until the dialog is first shown.
    frmVolume *volumeDialog() const { return m_volumeDialog; }

    /// Start-up, after the spatial sound has started: applies the stored Headphones choice.
    void Load();
    /// Shutdown: stores the Headphones choice.
    void Store() const;

    void ShowVolumeDialog();

private:
    void headphonesToggled(bool on);

    MainWindowContext &m_context;
    QWidget *m_window;
    QAction *m_soundVolume;
    QAction *m_headphones;
    frmVolume *m_volumeDialog = nullptr;
};

} // namespace mainwindow
