#include "Core/MainThread.h"

#include "Core/Log.h"

#include <mutex>

namespace MainThread {
namespace {

// Never destroyed: a detached worker may still post while the program exits.
std::mutex& mutex = *new std::mutex;
std::vector<std::function<void()>>& posted = *new std::vector<std::function<void()>>;

} // namespace

void Post(std::function<void()> action) {
    const std::lock_guard lock(mutex);
    posted.push_back(std::move(action));
}

void RunPosted() {
    std::vector<std::function<void()>> actions;
    {
        const std::lock_guard lock(mutex);
        actions.swap(posted);
    }
    for (const auto& action : actions)
        Log::Guard("a posted action", action);
}

} // namespace MainThread
