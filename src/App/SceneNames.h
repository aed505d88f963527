// The scenes' names, which also travel in room properties.
#pragma once

namespace SceneNames {

inline constexpr const char* INTRO = "Intro";
inline constexpr const char* MENU = "Menu";
inline constexpr const char* LOBBY = "Lobby";
inline constexpr const char* RACE = "Infinity Map";
inline constexpr const char* CITY = "City Night";
inline constexpr const char* EDITOR = "Constructor";

} // namespace SceneNames
