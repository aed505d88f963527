// How the intro begins, reaches its jump, and ends.
#pragma once

#include "Core/Event.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Physics/Contacts.h"

namespace StartScene {

// Lets the physics settle before anything is shown, and then starts picture and sound together.
class PhysicsSkipper : public Component {
public:
    static constexpr float SIMULATION_TIME = 2;
    static constexpr float TIME_STEP = 0.035f;

    struct DelayedSource {
        Ref<AudioSource> source;
        float delay = 0;
    };

    PhysicsSkipper(std::vector<Ref<Animator>> animators, std::vector<DelayedSource> audioSources)
        : _animators(std::move(animators)), _audioSources(std::move(audioSources)) {}

private:
    void OnFirstFrame() override { Start(Skip()); }
    Routine Skip();

    std::vector<Ref<Animator>> _animators;
    std::vector<DelayedSource> _audioSources;
};

// On a trigger collider.
class JumpTrigger : public Component, public TriggerListener {
public:
    explicit JumpTrigger(Animator& animator) : _animator(animator) {}

    void OnTriggerEntered(Collider&) override;

private:
    Ref<Animator> _animator;
    bool _entered = false;
};

class LoadScene : public Component {
public:
    explicit LoadScene(std::string sceneName, bool onStart = false)
        : _sceneName(std::move(sceneName)), _onStart(onStart) {}

    static bool IsFirstTime();
    // Loads the scene on the game's very first start, and raises the event on every later one.
    void Load();

    Event<> OnNotFirstTime;

private:
    void OnFirstFrame() override;

    std::string _sceneName;
    bool _onStart;
};

} // namespace StartScene
