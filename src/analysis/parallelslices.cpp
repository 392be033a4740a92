#include "analysis/parallelslices.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace analysis {

namespace {

constexpr int kDefaultMaxThreads = 8;
constexpr int kMaxThreads = 64;

int threadCountFromEnvironment()
{
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("TALVORA_THREADS", &ok);
    if (ok && wanted >= 1 && wanted <= kMaxThreads)
        return wanted;
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, kDefaultMaxThreads);
}

// A pool of its own: the passes must never wait behind other work queued on the global
// pool, and helpers are only asked for when a thread is free at once.
QThreadPool &helperPool()
{
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(std::max(1, LoadThreadCount() - 1));
        return created;
    }();
    return *pool;
}

struct Shared {
    Shared(std::size_t count, std::size_t slice, const std::function<void(std::size_t, std::size_t)> &work)
        : count(count), slice(slice), work(work)
    {
    }

    std::size_t count;
    std::size_t slice;
    const std::function<void(std::size_t, std::size_t)> &work;
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    QSemaphore finished;

    void run()
    {
        for (;;) {
            const std::size_t begin = next.fetch_add(slice);
            if (begin >= count)
                return;
            try {
                work(begin, std::min(count, begin + slice));
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                next.store(count); // no further slices
            }
        }
    }
};

} // namespace

int LoadThreadCount()
{
    static const int count = threadCountFromEnvironment();
    return count;
}

void ForEachSlice(std::size_t count, std::size_t slice, const std::function<void(std::size_t, std::size_t)> &work)
{
    if (count == 0)
        return;
    slice = std::max<std::size_t>(slice, 1);
    const std::size_t slices = (count + slice - 1) / slice;
    const int helpersWanted = int(std::min<std::size_t>(slices, std::size_t(LoadThreadCount()))) - 1;
    if (helpersWanted <= 0) {
        work(0, count);
        return;
    }
    // Shared ownership: a helper may still be leaving `release` when this call returns.
    const auto shared = std::make_shared<Shared>(count, slice, work);
    int started = 0;
    for (int i = 0; i < helpersWanted; ++i) {
        const bool ok = helperPool().tryStart([shared] {
            shared->run();
            shared->finished.release();
        });
        if (!ok)
            break;
        ++started;
    }
    shared->run();
    shared->finished.acquire(started);
    if (shared->failure)
        std::rethrow_exception(shared->failure);
}

} // namespace analysis
