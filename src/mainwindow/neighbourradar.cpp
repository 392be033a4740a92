/*
 * Steps through a list of directions and texts on a repeating timer, playing a cue and passing on
 * the text at each tick. The active timer is also the running flag: start and stop switch it
 * together with the application-wide key filter.
 */
#include "neighbourradar.h"

#include "devices/ispatialsound.h"

#include <QCoreApplication>
#include <QEvent>

#include <cmath>

namespace mainwindow {

NeighbourRadar::NeighbourRadar(devices::ISpatialSound &sound, Say say, std::function<bool()> soundsOn)
    : m_sound(sound), m_say(std::move(say)), m_soundsOn(std::move(soundsOn))
{
    m_timer.setInterval(kStepMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &NeighbourRadar::next);
}

NeighbourRadar::~NeighbourRadar()
{
    stop();
}

int NeighbourRadar::DirectionOfBearing(int bearing)
{
    if (bearing < 0)
        return 0;
    // Sixteen sectors of 22.5 degrees: 350 gives 15.56, rounds to 16 and wraps to 0.
    return int(std::lround(bearing / 22.5)) % 16;
}

void NeighbourRadar::start(std::vector<Step> steps)
{
    // Ends a run in progress first, even when the new list is empty.
    stop();
    if (steps.empty())
        return;
    m_steps = std::move(steps);
    m_next = 0;
    QCoreApplication::instance()->installEventFilter(this);
    m_timer.start();
    // The first step comes at once instead of after one interval.
    next();
}

void NeighbourRadar::stop()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    m_sound.SilenceSpatialSound();
}

void NeighbourRadar::next()
{
    // The cue loops: each step silences the one before, and the step after the last ends it.
    if (m_next >= m_steps.size()) {
        stop();
        return;
    }
    const Step &step = m_steps[m_next++];
    m_sound.SilenceSpatialSound();
    if (m_soundsOn())
        m_sound.PlayDirectionSound(step.direction);
    m_say(step.text);
}

bool NeighbourRadar::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends ShortcutOverride before the key press; accepting it keeps a shortcut from firing,
    // so the key arrives as the KeyPress that stops the run.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        if (event->type() == QEvent::KeyPress)
            stop();
        // The key that stops the radar does nothing else.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace mainwindow
