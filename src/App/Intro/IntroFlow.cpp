/*
 * Steps the physics ahead in one frame, then starts the animators and delayed sounds together,
 * fires the jump on the first trigger contact only, and uses a stored preference to choose between
 * loading a scene and raising an event.
 */
#include "App/Intro/IntroFlow.h"

#include "App/Loading/AsyncSceneLoader.h"
#include "App/ProjectKeys.h"
#include "Engine/Physics/Physics.h"
#include "Platform/Prefs.h"

namespace StartScene {

Routine PhysicsSkipper::Skip() {
    // The loop runs while any time is left, so 2 s in steps of 0.035 s makes 58 steps.
    for (float left = SIMULATION_TIME; left > 0; left -= TIME_STEP)
        Physics::Simulate(TIME_STEP);
    for (const Ref<Animator>& animator : _animators)
        animator->Rewind();
    co_await Wait::NextFrame();

    for (const DelayedSource& delayed : _audioSources)
        delayed.source->Play(delayed.delay);
    co_await Wait::Seconds(0.4);
    for (const Ref<Animator>& animator : _animators)
        animator->useRealTime = true;
}

void JumpTrigger::OnTriggerEntered(Collider&) {
    if (!std::exchange(_entered, true))
        _animator->Trigger("Jump");
}

bool LoadScene::IsFirstTime() {
    return !Prefs::Has(ProjectKeys::FIRST_START);
}

void LoadScene::Load() {
    const bool firstTime = IsFirstTime();
    // Written after the check: IsFirstTime only asks whether the key exists, and would otherwise
    // answer no.
    Prefs::SetInt(ProjectKeys::FIRST_START, 1);
    if (firstTime) {
        Log::Info("Loading game first time.");
        AsyncSceneLoader::Load(_sceneName);
    } else {
        Log::Info("Loading game NOT first time");
        OnNotFirstTime.Raise();
    }
}

void LoadScene::OnFirstFrame() {
    if (_onStart)
        Load();
}

} // namespace StartScene
