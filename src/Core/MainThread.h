// The way back for results of work done on other threads.
#pragma once

#include <functional>

namespace MainThread {

// From any thread. The action runs at the start of the next frame, in the order posted.
void Post(std::function<void()> action);

void RunPosted();

} // namespace MainThread
