#include "frmvolume.h"

#include "devices/ispatialsound.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace mainwindow {

frmVolume::frmVolume(devices::ISpatialSound &sound, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sound(sound)
{
    setObjectName(QStringLiteral("frmVolume"));
    setWindowTitle(QStringLiteral("Sound Volume"));
    setModal(true);

    m_lblVolume = new QLabel(QStringLiteral("&Volume"), this);
    m_lblVolume->setObjectName(QStringLiteral("lblVolume"));
    m_lblVolume->setProperty("tag", QStringLiteral("frmVolume.lblVolume"));
    m_sliVolume = new QSlider(Qt::Horizontal, this);
    m_sliVolume->setObjectName(QStringLiteral("sliVolume"));
    m_sliVolume->setRange(0, 10);
    m_sliVolume->setPageStep(5);
    m_sliVolume->setTickPosition(QSlider::TicksBelow);
    m_sliVolume->setToolTip(QStringLiteral(" Select the volume at which sounds are played. "));
    m_sliVolume->setAccessibleDescription(m_sliVolume->toolTip().trimmed());
    m_lblVolume->setBuddy(m_sliVolume);
    nameSliderFromLabel();

    // Also the Cancel button: Escape presses it, and it applies the level all the same.
    m_cmdVolumeOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdVolumeOK->setObjectName(QStringLiteral("cmdVolumeOK"));
    m_cmdVolumeOK->setDefault(true);
    connect(m_cmdVolumeOK, &QPushButton::clicked, this, &frmVolume::applyAndHide);
    connect(m_sliVolume, &QSlider::valueChanged, this, &frmVolume::volumeChanged);
    // Stopped in the same moment as it starts, the test cue would never reach the speakers: it
    // sounds briefly, and the next change or closing the dialog ends it sooner.
    m_testCue = new QTimer(this);
    m_testCue->setSingleShot(true);
    m_testCue->setInterval(kTestCueMilliseconds);
    connect(m_testCue, &QTimer::timeout, this, &frmVolume::silenceTestCue);

    auto *row = new QHBoxLayout;
    row->addWidget(m_lblVolume);
    row->addWidget(m_sliVolume, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_cmdVolumeOK, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_sliVolume->setMinimumWidth(200);
}

void frmVolume::showEvent(QShowEvent *event)
{
    // The dialog is modal, so being shown is its activation, and no language can be chosen
    // while it is open. Setting the slider is not a change by the user: it plays no test cue.
    nameSliderFromLabel();
    {
        const QSignalBlocker quiet(m_sliVolume);
        m_sliVolume->setValue(m_sound.GetSoundVolume());
    }
    m_sliVolume->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void frmVolume::reject()
{
    applyAndHide();
}

void frmVolume::volumeChanged(int level)
{
    m_sound.SetSoundVolume(level);
    m_sound.PlayDirectionSound(0);
    m_testCue->start();
}

void frmVolume::silenceTestCue()
{
    m_testCue->stop();
    m_sound.SilenceSpatialSound();
}

void frmVolume::applyAndHide()
{
    silenceTestCue();
    int level = m_sliVolume->value();
    m_sound.SetSoundVolume(level);
    done(QDialog::Accepted);
}

void frmVolume::nameSliderFromLabel()
{
    m_sliVolume->setAccessibleName(QString(m_lblVolume->text()).remove(u'&'));
}

} // namespace mainwindow
