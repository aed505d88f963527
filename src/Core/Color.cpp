/*
 * Converts between a colour's stored sRGB channels and text, HSV or linear light.
 */
#include "Core/Color.h"

#include <charconv>

namespace {

constexpr std::pair<std::string_view, uint32_t> NAMED_COLORS[] = {
    {"black", 0x000000}, {"blue", 0x0000FF},    {"cyan", 0x00FFFF},   {"green", 0x00FF00},
    {"grey", 0x808080},  {"magenta", 0xFF00FF}, {"orange", 0xFF8000}, {"purple", 0xA020F0},
    {"red", 0xFF0000},   {"white", 0xFFFFFF},   {"yellow", 0xFFEB04},
};

float ToLinear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

} // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    for (const auto& [name, rgb] : NAMED_COLORS)
        if (text == name)
            return Hex(rgb);
    if (!text.starts_with('#'))
        return std::nullopt;

    uint32_t digits = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is no hex digit, so the end is reached only when
    // all of them are. Too many digits also reach it; the length check below turns those away.
    if (std::from_chars(text.data() + 1, end, digits, 16).ptr != end)
        return std::nullopt;
    switch (text.size() - 1) {
    // Spreads the three digits a byte apart, then doubles each: F80 becomes 0x0F0800, times 0x11
    // is 0xFF8800.
    case 3: return Hex(((digits & 0xF00) << 8 | (digits & 0xF0) << 4 | (digits & 0xF)) * 0x11);
    case 6: return Hex(digits);
    case 8: return Hex(digits >> 8, float(digits & 0xFF) / 255);
    default: return std::nullopt;
    }
}

Color Color::FromHsv(Vec3 hsv) {
    // Each channel peaks a third of the wheel apart. Hue 0 gives distances 3, 1, 1, which less 1
    // and clamped are 1, 0, 0: red.
    const Vec3 wheel = glm::abs(glm::fract(hsv.x + Vec3(1, 2.0f / 3, 1.0f / 3)) * 6.0f - 3.0f);
    const Vec3 rgb = hsv.z * Lerp(Vec3(1), glm::clamp(wheel - 1.0f, 0.0f, 1.0f), hsv.y);
    return {rgb.x, rgb.y, rgb.z, 1};
}

Color Color::FromLinear(Vec4 linear) {
    const auto encode = [](float x) {
        return x <= 0.0031308f ? x * 12.92f : 1.055f * std::pow(Clamp01(x), 1 / 2.4f) - 0.055f;
    };
    return {encode(linear.x), encode(linear.y), encode(linear.z), linear.w};
}

Vec3 Color::ToHsv() const {
    const float value = std::max({r, g, b});
    const float chroma = value - std::min({r, g, b});
    // A grey has no hue, and black would also divide by a zero value below.
    if (chroma <= 0)
        return {0, 0, value};
    const float sixths = value == r   ? (g - b) / chroma
                         : value == g ? 2 + (b - r) / chroma
                                      : 4 + (r - g) / chroma;
    // Hues just below red come out negative and wrap round: -0.5 sixths becomes about 0.917.
    return {glm::fract(sixths / 6), chroma / value, value};
}

Vec4 Color::Linear() const {
    return {ToLinear(r), ToLinear(g), ToLinear(b), a};
}
