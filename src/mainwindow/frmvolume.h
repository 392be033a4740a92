#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace devices {
class ISpatialSound;
}

namespace mainwindow {

/// The Sound Volume dialog: a slider 0..10 for the positioned cue's level. Each change sets the
/// level, plays the test cue straight ahead and silences it a moment later; OK (and Escape)
/// apply the level and hide the dialog, which stays loaded for the next time.
class frmVolume : public QDialog
{
    Q_OBJECT
public:
    explicit frmVolume(devices::ISpatialSound &sound, QWidget *parent = nullptr);

    QSlider *slider() const { return m_sliVolume; }
    QPushButton *okButton() const { return m_cmdVolumeOK; }
    /// Escape and closing the window: the same as OK.
    void reject() override;
    /// How long the test cue sounds after a change.
    static constexpr int kTestCueMilliseconds = 300;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void volumeChanged(int level);
    void applyAndHide();
    void nameSliderFromLabel();
    void silenceTestCue();

    devices::ISpatialSound &m_sound;
    QLabel *m_lblVolume;
    QSlider *m_sliVolume;
    QPushButton *m_cmdVolumeOK;
    QTimer *m_testCue;
};

} // namespace mainwindow
