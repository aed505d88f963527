/*
 * Sweeps the curtain in coroutines and reports to the loader at the end of each: closing lets the
 * load go on, and opening resets the loader, which deactivates this object.
 */
#include "App/Loading/AnimationController.h"

#include "App/Loading/AsyncSceneLoader.h"
#include "Engine/Scene/Time.h"

namespace {
constexpr float CLOSING_SECONDS = 0.3f;
constexpr float OPENING_SECONDS = 0.35f;
constexpr float LONGEST_FRAME = 0.05f; // the new scene's first frames may be slow
} // namespace

void AnimationController::Close() {
    GetObject().SetActive(true);
    Start(Closing());
}

void AnimationController::Open() {
    Start(Opening());
}

Routine AnimationController::Sweep(float from, float to, float seconds) {
    transition = from;
    for (float elapsed = 0; elapsed < seconds;) {
        co_await Wait::NextFrame();
        // With the cap, a frame of a whole second advances the opening by 0.05 of 0.35 s, a
        // seventh, and does not skip it.
        elapsed += std::min(Time::RealDelta(), LONGEST_FRAME);
        transition = Lerp(from, to, SmoothStep(elapsed / seconds));
        // Fades during the second half of the opening, from 1 at -0.53 to 0 at -1.06.
        alpha = 1 - SmoothStep(InverseLerp(-OPEN / 2, -OPEN, transition));
    }
}

Routine AnimationController::Closing() {
    alpha = 1;
    co_await Sweep(OPEN, 0, CLOSING_SECONDS);
    AsyncSceneLoader::Instance->EndOfStartAnimation();
}

Routine AnimationController::Opening() {
    co_await Sweep(0, -OPEN, OPENING_SECONDS);
    AsyncSceneLoader::Instance->Reset();
}
