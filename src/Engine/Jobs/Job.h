// Work on the worker threads. A job must not touch the scene, and nothing else may touch the job's
// data until it is complete.
#pragma once

#include <functional>
#include <memory>

class Job {
public:
    // A job that is already done.
    Job();
    Job(Job&&) noexcept;
    Job& operator=(Job&&) noexcept;
    // Waits for the work, so declare a job after the data that it uses.
    ~Job();

    static Job Run(std::function<void()> work);
    // Calls `work(i)` for every i below `count`, about `batch` of them to a thread at a time, and
    // then `after`, on one of them.
    static Job ParallelFor(size_t count, size_t batch, std::function<void(size_t)> work,
                           std::function<void()> after = {});

    bool IsDone() const;
    // Blocks until it is done. What the work throws goes to the log.
    void Complete();

private:
    struct Work;
    std::unique_ptr<Work> _work;
};
