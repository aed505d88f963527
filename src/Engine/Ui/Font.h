// The game's typefaces and the atlas of distance fields that their glyphs are drawn from.
// A font file that cannot be read costs one line in the log; its texts take no room.
#pragma once

#include "Core/Bytes.h"
#include "Engine/Ui/Box.h"

#include <optional>
#include <string_view>
#include <unordered_map>

namespace Ui {

enum class Font : uint8_t { Body, Bold, Heading, Icons };

// Lengths are in ems.
namespace Fonts {

inline constexpr float LINE_HEIGHT = 1.2f;
// Below the top of a line, such that capitals sit in its middle.
inline constexpr float BASELINE = 0.955f;

float Advance(Font font, char32_t character);

// "arrow-left", "car", ...: the names of the Material Design Icons. An unknown one is logged.
std::optional<char32_t> FindIcon(std::string_view name);

} // namespace Fonts

// One byte per texel, bottom row first: 128 on a glyph's outline, and more inside it.
class GlyphAtlas {
public:
    static constexpr int SIZE = 2048;
    static constexpr float TEXELS_PER_EM = 56;
    static constexpr int SPREAD = 8; // texels from the outline to where the field ends
    static constexpr float RANGE = 2 * SPREAD / TEXELS_PER_EM;

    struct Glyph {
        Box box; // in ems from the pen, spread included
        Box uv;
    };

    static GlyphAtlas& Shared();

    // Drawn on first use. A full atlas starts over, so keep no glyph beyond the frame.
    Glyph Find(Font font, char32_t character);

    const Bytes& Texels() const { return _texels; }
    // The first row and the number of rows changed since the last call.
    std::pair<int, int> TakeChangedRows();
    // Ems from the outline, positive inside.
    float DistanceAt(Vec2 uv) const;

private:
    IVec2 Reserve(IVec2 size);

    Bytes _texels = Bytes(size_t(SIZE) * SIZE);
    std::unordered_map<uint64_t, Glyph> _glyphs;
    IVec2 _pen;
    int _shelfHeight = 0;
    int _changedFrom = SIZE;
    int _changedTo = 0;
};

} // namespace Ui
