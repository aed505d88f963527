// A colour as a designer writes it: sRGB channels and straight alpha, each in 0..1.
#pragma once

#include "Core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // Color::Hex(0xFF7A1A)
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        return {float(rgb >> 16 & 0xFF) / 255, float(rgb >> 8 & 0xFF) / 255,
                float(rgb & 0xFF) / 255, alpha};
    }
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a common name such as "red".
    static std::optional<Color> Parse(std::string_view text);
    // Hue, saturation and value, each in 0..1.
    static Color FromHsv(Vec3 hsv);
    static Color FromLinear(Vec4 linear);

    // The nearest of a channel's 256 steps: what is shown of a colour as a number is what is kept.
    static int ToByte(float channel) {
        return int(std::clamp(std::lrint(channel * 255), 0L, 255L));
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec3 ToHsv() const;
    Vec4 ToVec4() const { return {r, g, b, a}; }
    // For lighting, which adds up only in linear space.
    Vec4 Linear() const;

    bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color WHITE{1, 1, 1, 1};
inline constexpr Color BLACK{0, 0, 0, 1};
inline constexpr Color CLEAR{0, 0, 0, 0};
} // namespace Colors

inline Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

inline Color Lerp(Color from, Color to, float t) {
    const Vec4 mixed = Lerp(from.ToVec4(), to.ToVec4(), t);
    return {mixed.x, mixed.y, mixed.z, mixed.w};
}
