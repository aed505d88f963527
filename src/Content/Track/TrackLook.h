// The track's colours and materials, and how a model is put on an object.
#pragma once

#include "Content/Track/TrackBuilder.h"
#include "Engine/Render/Material.h"

class Object;

namespace TrackColors {

inline constexpr Color ORANGE = Color::Hex(0xFF7A1A);
inline constexpr Color RED = Color::Hex(0xF0383E);
inline constexpr Color YELLOW = Color::Hex(0xFFC81F);
inline constexpr Color GREEN = Color::Hex(0x23C96A);
inline constexpr Color CYAN = Color::Hex(0x12BFE0);
inline constexpr Color BLUE = Color::Hex(0x2B63F2);
inline constexpr Color VIOLET = Color::Hex(0x8A4DF0);
inline constexpr Color PINK = Color::Hex(0xF54BA4);

} // namespace TrackColors

// Shared by everything with the same surface and, where the surface takes one, the same colour.
MaterialPtr TrackMaterial(TrackSurface surface, Color color = Colors::WHITE);

// Gives the object a child with a renderer for each surface, and a collider if anything is solid.
void AddTrackModel(Object& object, const TrackModel& model, Color color);
