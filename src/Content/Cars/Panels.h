// The triangles of a car or of one of its parts, sorted by what they are made of. Each finish is
// one draw call; within it, colours are in the vertices.
#pragma once

#include "Core/Color.h"
#include "Engine/Render/Mesh.h"

#include <array>

enum class Finish { Paint, Matte, Gloss, Metal, Glass, HeadLamp, BrakeLamp };
inline constexpr size_t FINISH_COUNT = size_t(Finish::BrakeLamp) + 1;

struct Style {
    Finish finish;
    Color color;
};

namespace Styles {
// Paint takes its colour from the material, and keeps scratches in its vertices.
inline constexpr Style PAINT{Finish::Paint, Colors::CLEAR};
inline constexpr Style BLACK{Finish::Matte, Color::Hex(0x0D0E11)};
inline constexpr Style PLASTIC{Finish::Matte, Color::Hex(0x2A2D34)};
inline constexpr Style GLOSS_BLACK{Finish::Gloss, Color::Hex(0x15171C)};
inline constexpr Style WHITE{Finish::Gloss, Color::Hex(0xF4F5F0)};
inline constexpr Style AMBER{Finish::Gloss, Color::Hex(0xFFA21F)};
inline constexpr Style CHROME{Finish::Metal, Color::Hex(0xE6EAF0)};
inline constexpr Style STEEL{Finish::Metal, Color::Hex(0x747B88)};
inline constexpr Style GLASS{Finish::Glass, Colors::WHITE};
inline constexpr Style HEAD_LAMP{Finish::HeadLamp, Colors::WHITE};
inline constexpr Style BRAKE_LAMP{Finish::BrakeLamp, Colors::WHITE};
} // namespace Styles

// Far is a tenth of the triangles, for a car a few dozen pixels long.
enum class Fineness { Near, Far };

// Built as the right half alone.
class Panels {
public:
    void Add(const Style& style, MeshData piece, const Mat4& transform = Mat4(1));
    // For what is not mirrored.
    void AddOnce(const Style& style, MeshData piece, const Mat4& transform = Mat4(1));

    // Both halves. Null when nothing has this finish.
    MeshPtr Whole(Finish finish) const;

private:
    std::array<MeshData, FINISH_COUNT> _halves, _singles;
};
