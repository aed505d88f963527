/*
 * Load only notes which scene is wanted; FinishLoad later tears down the old scene, builds the new
 * one and raises OnLoaded. A second Load before then replaces the first.
 */
#include "Engine/Assets/Scenes.h"

#include "Engine/Scene/World.h"

namespace Scenes {
namespace {

std::map<std::string, std::function<void()>, std::less<>> scenes;
std::string active;
std::optional<std::string> requested;

} // namespace

void Register(std::string name, std::function<void()> build) {
    scenes[std::move(name)] = std::move(build);
}

bool Exists(std::string_view name) {
    return scenes.contains(name);
}
const std::string& ActiveName() {
    return active;
}

bool Load(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("There is no scene named '{}'", name);
        return false;
    }
    requested = name;
    return true;
}

bool IsLoading() {
    return requested.has_value();
}

void FinishLoad() {
    if (!requested)
        return;
    World::DestroyScene();
    // The request is cleared before the build, so a Load made while building stands for the next
    // FinishLoad.
    active = *std::exchange(requested, std::nullopt);
    {
        // Ends with this block, before OnLoaded is raised.
        const Assembly assembly;
        Log::Guard("the scene '" + active + "'", scenes.at(active));
    }
    OnLoaded.Raise();
}

void Clear() {
    scenes.clear();
    active.clear();
    requested.reset();
}

} // namespace Scenes
