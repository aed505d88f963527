#include "Engine/Jobs/Job.h"

#include "Core/Log.h"

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The thread sanitizer cannot see how oneTBB hands work and memory from thread to thread, and
// takes every hand-over for a race. Under it, jobs run on plain threads instead, so that what it
// checks is how our code shares its data with them.
#if defined(__SANITIZE_THREAD__)
constexpr bool ON_PLAIN_THREADS = true;
#else
constexpr bool ON_PLAIN_THREADS = false;
#endif

void Start(std::function<void()> work) {
    if constexpr (ON_PLAIN_THREADS) {
        std::thread(std::move(work)).detach();
    } else {
        // Enqueued work gets a thread even on a single core, and without anyone waiting for it.
        static tbb::task_arena arena;
        arena.enqueue(std::move(work));
    }
}

void ForEachBatch(size_t count, size_t batch, const std::function<void(size_t)>& work) {
    const auto runBatch = [&](size_t begin) {
        for (size_t i = begin; i < std::min(begin + batch, count); ++i)
            work(i);
    };
    if constexpr (ON_PLAIN_THREADS) {
        std::atomic<size_t> next = 0;
        std::vector<std::thread> threads(std::max(std::thread::hardware_concurrency(), 2u));
        for (std::thread& thread : threads)
            thread = std::thread([&] {
                for (size_t begin; (begin = next.fetch_add(batch)) < count;)
                    runBatch(begin);
            });
        for (std::thread& thread : threads)
            thread.join();
    } else {
        tbb::parallel_for(tbb::blocked_range<size_t>(0, count, batch), [&work](const auto& range) {
            for (size_t i = range.begin(); i < range.end(); ++i)
                work(i);
        });
    }
}

} // namespace

// Shared with the thread, which may still be letting go of it after the job has been found done.
struct Job::Work {
    struct State {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    ~Work() {
        std::unique_lock lock(state->mutex);
        state->finished.wait(lock, [this] { return state->done; });
    }
};

Job::Job() = default;
Job::Job(Job&&) noexcept = default;
Job& Job::operator=(Job&&) noexcept = default;
Job::~Job() = default;

Job Job::Run(std::function<void()> work) {
    Job job;
    job._work = std::make_unique<Work>();
    Start([state = job._work->state, work = std::move(work)] {
        Log::Guard("a job", work);
        const std::lock_guard lock(state->mutex);
        state->done = true;
        state->finished.notify_all();
    });
    return job;
}

Job Job::ParallelFor(size_t count, size_t batch, std::function<void(size_t)> work,
                     std::function<void()> after) {
    batch = std::max<size_t>(batch, 1);
    return Run([count, batch, work = std::move(work), after = std::move(after)] {
        ForEachBatch(count, batch, work);
        if (after)
            after();
    });
}

bool Job::IsDone() const {
    if (!_work)
        return true;
    const std::lock_guard lock(_work->state->mutex);
    return _work->state->done;
}

void Job::Complete() {
    _work.reset();
}
