// The scenes, each a function that creates its objects. One is active at a time. Game code changes
// scene through AsyncSceneLoader, which draws the curtain and tells the room.
#pragma once

#include "Core/Event.h"

#include <string>

namespace Scenes {

void Register(std::string name, std::function<void()> build);
bool Exists(std::string_view name);

// Empty before the first load.
const std::string& ActiveName();

// At the end of this frame the active scene is destroyed, but for the objects kept across scenes,
// and the new one is built. False, with an error in the log, when there is no such scene.
bool Load(std::string_view name);
bool IsLoading();

// Once the new scene's components have been created and enabled, before their first frame.
inline Event<> OnLoaded;

// The frame loop's side.
void FinishLoad();
void Clear();

} // namespace Scenes
