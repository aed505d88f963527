#include "Engine/Jobs/Job.h"

#include "Core/Log.h"

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <future>

struct Job::Work {
    std::future<void> done;

    ~Work() { done.wait(); }
};

Job::Job() = default;
Job::Job(Job&&) noexcept = default;
Job& Job::operator=(Job&&) noexcept = default;
Job::~Job() = default;

Job Job::Run(std::function<void()> work) {
    // Enqueued work gets a thread even on a single core, and without anyone waiting for it.
    static tbb::task_arena arena;
    const auto done = std::make_shared<std::promise<void>>();
    Job job;
    job._work.reset(new Work{done->get_future()});
    arena.enqueue([done, work = std::move(work)] {
        Log::Guard("a job", work);
        done->set_value();
    });
    return job;
}

Job Job::ParallelFor(size_t count, size_t batch, std::function<void(size_t)> work) {
    return Run([count, batch, work = std::move(work)] {
        tbb::parallel_for(tbb::blocked_range<size_t>(0, count, batch), [&work](const auto& range) {
            for (size_t i = range.begin(); i < range.end(); ++i)
                work(i);
        });
    });
}

bool Job::IsDone() const {
    return !_work || _work->done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Job::Complete() {
    _work.reset();
}
