#include "analysis/parallelslices.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

using Work = std::function<void(std::size_t, std::size_t)>;

// One call's slices, taken in turn by the caller and by whichever helpers join in.
class Job
{
public:
    Job(std::size_t count, std::size_t slice, const Work &work) : m_count(count), m_slice(slice), m_work(work) {}

    // A helper's part: nothing once the caller has finished, since then every slice is
    // taken and the caller may be gone.
    void help()
    {
        {
            const std::lock_guard lock(m_lock);
            if (m_closed)
                return;
            ++m_helping;
        }
        run();
        const std::lock_guard lock(m_lock);
        if (--m_helping == 0)
            m_done.notify_all();
    }

    // The caller's part: slices until none is left, then wait for helpers still in one.
    void runAndWait()
    {
        run();
        std::unique_lock lock(m_lock);
        m_closed = true;
        m_done.wait(lock, [this] { return m_helping == 0; });
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    void run()
    {
        for (;;) {
            const std::size_t begin = m_next.fetch_add(m_slice);
            if (begin >= m_count)
                return;
            try {
                m_work(begin, std::min(m_count, begin + m_slice));
            } catch (...) {
                const std::lock_guard lock(m_lock);
                if (!m_failure)
                    m_failure = std::current_exception();
                m_next.store(m_count); // no further slices
            }
        }
    }

    const std::size_t m_count;
    const std::size_t m_slice;
    const Work &m_work;
    std::atomic<std::size_t> m_next{0};
    std::mutex m_lock;
    std::condition_variable m_done;
    int m_helping = 0;
    bool m_closed = false;
    std::exception_ptr m_failure;
};

// Threads that wait for jobs. They are started on first use and live as long as the
// program (never destroyed, so exiting never waits for them). A load runs many short
// jobs one after another, so a helper that has finished one looks for the next for a
// moment before it sleeps: waking a sleeping thread costs more than most slices.
class Helpers
{
public:
    explicit Helpers(int count)
    {
        for (int i = 0; i < count; ++i)
            std::thread([this] { serve(); }).detach();
    }

    void offer(const std::shared_ptr<Job> &job, int copies)
    {
        {
            const std::lock_guard lock(m_lock);
            for (int i = 0; i < copies; ++i)
                m_jobs.push_back(job);
            m_queued.fetch_add(copies, std::memory_order_release);
        }
        if (m_sleeping.load(std::memory_order_acquire) > 0)
            m_wake.notify_all();
    }

private:
    static constexpr auto kLookAround = std::chrono::microseconds(500);

    // The C library gives each thread a heap of its own and lets the heap grow a page at
    // a time, with a call that stops page faults on every other thread meanwhile: helpers
    // that build much of a large diagram's links and names at once spent their time
    // waiting on each other there. Growing the heap once, in large steps, and handing
    // the memory straight back keeps it grown (the memory itself goes back to the system).
    static void growHeap()
    {
        constexpr size_t kStep = 64 * 1024; // below the size the library maps on its own
        constexpr size_t kSteps = 32 * 1024 * 1024 / kStep;
        std::vector<void *> blocks;
        blocks.reserve(kSteps);
        for (size_t i = 0; i < kSteps; ++i)
            blocks.push_back(std::malloc(kStep));
        for (void *block : blocks)
            std::free(block);
    }

    void serve()
    {
        growHeap();
        for (;;) {
            const auto until = std::chrono::steady_clock::now() + kLookAround;
            while (m_queued.load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(m_lock);
                if (m_jobs.empty()) {
                    m_sleeping.fetch_add(1, std::memory_order_acq_rel);
                    m_wake.wait(lock, [this] { return !m_jobs.empty(); });
                    m_sleeping.fetch_sub(1, std::memory_order_acq_rel);
                }
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
                m_queued.fetch_sub(1, std::memory_order_release);
            }
            job->help();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Job>> m_jobs;
    std::atomic<int> m_queued{0};   // jobs in the queue, read without the lock
    std::atomic<int> m_sleeping{0}; // helpers waiting on m_wake
};

Helpers &helpers()
{
    static Helpers *pool = new Helpers(LoadThreadCount() - 1);
    return *pool;
}

} // namespace

int LoadThreadCount()
{
    static const int count = threadCountFromEnvironment();
    return count;
}

void ForEachSlice(std::size_t count, std::size_t slice, const Work &work)
{
    if (count == 0)
        return;
    slice = std::max<std::size_t>(slice, 1);
    const std::size_t slices = (count + slice - 1) / slice;
    const int helpersWanted = int(std::min<std::size_t>(slices, std::size_t(LoadThreadCount()))) - 1;
    if (helpersWanted <= 0) {
        for (std::size_t begin = 0; begin < count; begin += slice)
            work(begin, std::min(count, begin + slice));
        return;
    }
    // Shared: a helper may take its copy of the job from the queue after this returns.
    const auto job = std::make_shared<Job>(count, slice, work);
    helpers().offer(job, helpersWanted);
    job->runAndWait();
}

} // namespace analysis
