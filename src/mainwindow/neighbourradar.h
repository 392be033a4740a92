#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

namespace devices {
class ISpatialSound;
}

namespace mainwindow {

/// Plays the positioned cue in each neighbour's direction in turn, each for a fixed time, and
/// says the neighbour's name with it. Any key stops it, and is taken by it.
class NeighbourRadar : public QObject
{
    Q_OBJECT
public:
    struct Step {
        /// Joystick direction 0..15: 0 straight ahead (north), growing clockwise.
        int direction = 0;
        QString text;
    };
    using Say = std::function<void(const QString &)>;

    static constexpr int kStepMilliseconds = 400;

    /// `soundsOn` is asked at every step: with Sounds off no cue plays, the names are still said.
    NeighbourRadar(devices::ISpatialSound &sound, Say say, std::function<bool()> soundsOn);
    ~NeighbourRadar() override;

    void start(std::vector<Step> steps);
    void stop();
    bool isRunning() const { return m_timer.isActive(); }

    /// The joystick direction of a compass bearing (−1, a target on the node itself, is north).
    static int DirectionOfBearing(int bearing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void next();

    devices::ISpatialSound &m_sound;
    Say m_say;
    std::function<bool()> m_soundsOn;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    QTimer m_timer;
};

} // namespace mainwindow
