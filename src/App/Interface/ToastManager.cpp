/*
 * Shows short messages in turn, each fading in and out. The queue also tells whether ShowQueued is
 * running: a message stays at the front until its time is up, and the routine ends when none is
 * left. Failed writes of Prefs are reported this way too.
 */
#include "App/Interface/ToastManager.h"

#include "Engine/Assets/Strings.h"
#include "Engine/Scene/Time.h"
#include "Platform/Prefs.h"

namespace {

constexpr float SHOWN_SECONDS = 2.4f;
constexpr float FADE_SECONDS = 0.2f;

} // namespace

void ToastManager::ShowAndroidToastMessage(std::string message) {
    if (!Instance)
        return;
    std::deque<std::string>& queue = Instance->_queue;
    // The search includes the message on screen, since that is still in the queue.
    if (std::find(queue.begin(), queue.end(), message) != queue.end())
        return;
    queue.push_back(std::move(message));
    // A size of one means the queue was empty, so no routine is running. Otherwise the running one
    // will reach the new message, and a second would show toasts over it.
    if (queue.size() == 1)
        Instance->Start(Instance->ShowQueued());
}

void ToastManager::OnInstalled() {
    _toast->GetObject().SetActive(false);
    Prefs::OnWriteFailed.Subscribe(*this, [](const std::string& reason) {
        ShowAndroidToastMessage(Strings::Format("ui.save_failed", {{"reason", reason}}));
    });
}

Routine ToastManager::ShowQueued() {
    _toast->GetObject().SetActive(true);
    for (; !_queue.empty(); _queue.pop_front()) {
        _text->SetText(_queue.front());
        for (float time = 0; time < SHOWN_SECONDS; time += Time::RealDelta()) {
            // The nearer end sets the alpha: 0.5 at 0.1 s, full from 0.2 s to 2.2 s, and 0.5 again
            // at 2.3 s.
            _toast->alpha = Clamp01(std::min(time, SHOWN_SECONDS - time) / FADE_SECONDS);
            co_await Wait::NextFrame();
        }
    }
    _toast->GetObject().SetActive(false);
}
