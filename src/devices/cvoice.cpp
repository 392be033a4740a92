#include "cvoice.h"

#include <libspeechd.h>

#include <QByteArray>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace devices {

using Clock = std::chrono::steady_clock;

/// What the window's thread and the speaking thread share. The thread holds it too, so that a
/// thread stuck in a call can be let go at exit and finish on its own.
struct cVoice::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::optional<QByteArray> text; // the newest text not yet handed over
    bool pause = false;
    bool quit = false;
    bool done = false;
    bool unavailable = false;
    std::optional<Clock::time_point> callStarted; // set while a call to the service runs
    std::chrono::milliseconds timeout;

    explicit Worker(std::chrono::milliseconds limit) : timeout(limit) {}

    /// Under the lock: true when speech has ended, marking it so when a call has overrun.
    bool givenUp()
    {
        if (!unavailable && callStarted && Clock::now() - *callStarted > timeout)
            unavailable = true;
        return unavailable;
    }

    void run();
};

void cVoice::Worker::run()
{
    SPDConnection *connection = nullptr;
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return quit || unavailable || text || pause; });
        if (quit || unavailable)
            break;
        const std::optional<QByteArray> toSay = std::exchange(text, std::nullopt);
        const bool pauseNow = std::exchange(pause, false);
        callStarted = Clock::now();
        lock.unlock();

        bool failed = false;
        if (!connection) {
            char *error = nullptr;
            // Starts the daemon when none runs; returns at once when it is not installed.
            connection = spd_open2("talvora", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
            std::free(error);
            failed = connection == nullptr;
        }
        if (connection && toSay) {
            spd_cancel(connection);
            spd_resume(connection);
            // The service refuses an empty message; cancelling has silenced it already.
            if (!toSay->isEmpty())
                spd_say(connection, SPD_TEXT, toSay->constData());
        }
        if (connection && pauseNow)
            spd_pause(connection);

        lock.lock();
        if (givenUp())
            break; // whatever came in meanwhile would be said too late
        callStarted.reset();
        if (failed)
            unavailable = true;
    }
    lock.unlock();
    if (connection)
        spd_close(connection);
    lock.lock();
    done = true;
    finished.notify_all();
}

cVoice::cVoice(std::chrono::milliseconds timeout) : m_worker(std::make_shared<Worker>(timeout))
{
    std::thread([worker = m_worker] { worker->run(); }).detach();
}

cVoice::~cVoice()
{
    std::unique_lock lock(m_worker->mutex);
    m_worker->quit = true;
    m_worker->wake.notify_all();
    // A thread stuck in the service is left to finish by itself; exit does not wait for it.
    m_worker->finished.wait_for(lock, std::chrono::milliseconds(500), [this] { return m_worker->done; });
}

void cVoice::Speak(const QString &toSpeak)
{
    std::lock_guard lock(m_worker->mutex);
    if (m_worker->givenUp())
        return;
    m_worker->text = toSpeak.toUtf8();
    m_worker->wake.notify_all();
}

void cVoice::StopSpeaking()
{
    std::lock_guard lock(m_worker->mutex);
    if (m_worker->givenUp())
        return;
    m_worker->pause = true;
    m_worker->wake.notify_all();
}

bool cVoice::isAvailable() const
{
    std::lock_guard lock(m_worker->mutex);
    return !m_worker->givenUp();
}

} // namespace devices
