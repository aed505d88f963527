// Every change of scene goes through here. It happens behind the curtain with the room's messages
// held back, and a room stays together: its master publishes the scene it loads and the others
// follow.
#pragma once

#include "App/GameMode.h"
#include "Core/Event.h"
#include "Engine/Scene/Service.h"

class AnimationController;

class AsyncSceneLoader final : public PersistentService<AsyncSceneLoader> {
public:
    // The curtain's object is active only during a load. Without a curtain nothing is waited for.
    explicit AsyncSceneLoader(AnimationController* curtain = nullptr);

    // Ignored until the curtain of the last load has opened, and for the active scene unless
    // forced.
    static void Load(std::string_view sceneName, bool forceReload = false);
    // From the request until the curtain is open again.
    static bool IsLoading() { return Instance && Instance->_isLoading; }

    // The scenes that a room of this mode leads its players through: it is not for the master to
    // take the others anywhere else.
    static bool LeadsTo(GameMode mode, std::string_view sceneName);
    // The master has named a scene that the room, as it was joined, does not lead to. This client
    // stays where it is, and should leave the room.
    static inline Event<std::string_view> OnStrayScene;

    // The curtain's side.
    void EndOfStartAnimation() { _startAnimationEnded = true; }
    void Reset();

private:
    void OnInstalled() override;

    void Request(std::string_view sceneName, bool forceReload);
    Routine LoadBehindCurtain(std::string sceneName);
    void FollowMaster();

    Ref<AnimationController> _curtain;
    bool _isLoading = false;
    bool _startAnimationEnded = false;
    bool _masterMovedOn = false; // during this load
    GameMode _joinedMode = GameMode::Procedural;
};

// For a button that leads to a scene.
class LoadSceneAsync final : public Component {
public:
    explicit LoadSceneAsync(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    void Load() { AsyncSceneLoader::Load(_sceneName); }

private:
    std::string _sceneName;
};
