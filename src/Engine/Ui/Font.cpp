/*
 * Loads the typefaces with FreeType and turns their glyphs into distance fields in one shared
 * atlas. GlyphAtlas::Find renders a glyph four times too large, reserves room for it, measures
 * each texel's distance to both sides of the outline and stores the difference as a byte. Results
 * are cached by font and glyph until the atlas is full, when Reserve empties it and filling starts
 * again. TakeChangedRows tells which rows have been written since it was last asked.
 */
#include "Engine/Ui/Font.h"

#include "Core/Log.h"
#include "Platform/Folders.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace Ui {
namespace {

struct FontFile {
    const char* systemFolder;
    const char* name;
    const char* package;
};

// In the order of the Font enum, whose values index this table and the cache of faces.
constexpr FontFile FILES[] = {
    {"roboto/unhinted/RobotoTTF", "Roboto-Medium.ttf", "fonts-roboto-unhinted"},
    {"roboto/unhinted/RobotoTTF", "Roboto-Black.ttf", "fonts-roboto-unhinted"},
    {"roboto/unhinted", "RobotoCondensed-BoldItalic.ttf", "fonts-roboto-unhinted"},
    {"materialdesignicons-webfont", "materialdesignicons-webfont.ttf",
     "fonts-materialdesignicons-webfont"},
};

// Outlines are rasterised this much finer than the atlas, to measure distances on.
constexpr int OVERSAMPLING = 4;

class Typefaces {
public:
    // Faces opened from the library are released along with it, so they need no clean-up of their
    // own.
    Typefaces() { FT_Init_FreeType(&_library); }
    ~Typefaces() { FT_Done_FreeType(_library); }

    // Null when the file cannot be read.
    FT_Face Face(Font font) {
        // An empty optional means not tried yet, and a null face means tried and failed. That way
        // a missing file is looked for and logged once.
        std::optional<FT_Face>& face = _faces[size_t(font)];
        if (!face)
            face = Open(FILES[size_t(font)]);
        return *face;
    }

private:
    // A build for a device without the system's fonts ships them among its assets.
    FT_Face Open(const FontFile& file) const {
        const Path system = Path("/usr/share/fonts/truetype") / file.systemFolder / file.name;
        for (const Path& path : {Folders::Assets() / "fonts" / file.name, system}) {
            if (FT_Face face; FT_New_Face(_library, path.c_str(), 0, &face) == 0) {
                // 56 texels times 4 makes 224 pixels per em.
                FT_Set_Pixel_Sizes(face, 0, FT_UInt(GlyphAtlas::TEXELS_PER_EM) * OVERSAMPLING);
                return face;
            }
        }
        Log::Error("Cannot read the font {}: install the package {}", system.string(),
                   file.package);
        return nullptr;
    }

    FT_Library _library = nullptr;
    std::array<std::optional<FT_Face>, std::size(FILES)> _faces;
};

FT_Face FaceOf(Font font) {
    static Typefaces typefaces;
    return typefaces.Face(font);
}

// One pass of Felzenszwalb and Huttenlocher's exact transform, over a row or a column of squared
// distances: the lower envelope of a parabola rooted at each cell.
void SpreadDistances(float* cells, int count, int stride) {
    // Each cell becomes the least of every cell's value plus the squared distance to it. A
    // parabola is the lowest one from its start up to the start of the next: {0, 100000, 0} keeps
    // the roots 0 and 2, which meet at 1, and gives {0, 1, 0}.
    struct Parabola {
        int root;
        float height;
        float start;
    };
    // Kept between calls to reuse its memory.
    static std::vector<Parabola> envelope;
    // The first start is minus infinity, so the loop below cannot remove the last parabola as long
    // as the cells are finite.
    envelope.assign(1, {0, cells[0], -INFINITY});
    for (int i = 1; i < count; ++i) {
        const float height = cells[i * stride];
        const auto crossing = [&](const Parabola& other) {
            return (height - other.height + float(i * i - other.root * other.root)) /
                   float(2 * (i - other.root));
        };
        // A parabola that the new one undercuts from its very start is lowest nowhere.
        while (crossing(envelope.back()) <= envelope.back().start)
            envelope.pop_back();
        envelope.push_back({i, height, crossing(envelope.back())});
    }
    // Cells can be overwritten in place, because the envelope holds copies of their heights.
    size_t lowest = 0;
    for (int i = 0; i < count; ++i) {
        while (lowest + 1 < envelope.size() && envelope[lowest + 1].start < float(i))
            ++lowest;
        const int away = i - envelope[lowest].root;
        cells[i * stride] = envelope[lowest].height + float(away * away);
    }
}

// For the middle of each texel, the distance in texels to the nearest pixel inside or outside the
// glyph, whose bitmap has the spread around it.
std::vector<float> DistancesTo(bool inside, const FT_Bitmap& bitmap, IVec2 texels) {
    // Finite, because the envelope subtracts heights from each other. Its root is about 316 pixels
    // or 79 texels, far beyond the spread of 8.
    constexpr float FAR = 1e5f;
    constexpr int MARGIN = GlyphAtlas::SPREAD * OVERSAMPLING;
    const IVec2 size = texels * OVERSAMPLING;
    // The margin counts as outside the glyph: far from any inside pixel, and itself at distance 0
    // when the outside is sought.
    std::vector<float> squares(size_t(size.x) * size.y, inside ? FAR : 0);
    for (int y = 0; y < int(bitmap.rows); ++y)
        for (int x = 0; x < int(bitmap.width); ++x)
            squares[(MARGIN + y) * size.x + MARGIN + x] =
                (bitmap.buffer[(int(bitmap.rows) - 1 - y) * bitmap.pitch + x] >= 128) == inside
                    ? 0
                    : FAR;
    // The columns in the margins hold one value throughout, which a pass would not change.
    for (int x = MARGIN; x < MARGIN + int(bitmap.width); ++x)
        SpreadDistances(&squares[x], size.y, size.x);

    // A texel's middle lies between four pixels.
    std::vector<float> distances(size_t(texels.x) * texels.y);
    // Of the four pixels across a texel, 0 to 3, this picks 1 and 2.
    const auto isCentral = [](int pixel) {
        return (pixel + OVERSAMPLING / 2 + 1) % OVERSAMPLING < 2;
    };
    for (int y = 0; y < size.y; ++y) {
        // Rows that are not sampled can skip their pass only because the columns have been done
        // already.
        if (!isCentral(y))
            continue;
        SpreadDistances(&squares[y * size.x], size.x, 1);
        // Averages four pixels and converts to texels. Distances run between pixel middles, and
        // the outline lies half a pixel closer than the nearest middle across it.
        for (int x = 0; x < size.x; ++x)
            if (isCentral(x))
                distances[y / OVERSAMPLING * texels.x + x / OVERSAMPLING] +=
                    std::max(std::sqrt(squares[y * size.x + x]) - 0.5f, 0.0f) / (4 * OVERSAMPLING);
    }
    return distances;
}

} // namespace

float Fonts::Advance(Font font, char32_t character) {
    // A character that the font lacks has glyph index 0 and so takes the width of the font's
    // substitute glyph. A missing font or a failed lookup gives 0.
    const FT_Face face = FaceOf(font);
    FT_Fixed advance = 0;
    if (!face ||
        FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &advance))
        return 0;
    return float(advance) / float(face->units_per_EM);
}

std::optional<char32_t> Fonts::FindIcon(std::string_view name) {
    // Built on the first call by walking all the characters of the icon font. The transparent
    // comparison lets a string_view be looked up without making a string.
    static const auto icons = [] {
        std::map<std::string, char32_t, std::less<>> byName;
        const FT_Face face = FaceOf(Font::Icons);
        FT_UInt glyph = 0;
        for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
             code = FT_Get_Next_Char(face, code, &glyph))
            if (char glyphName[64];
                FT_Get_Glyph_Name(face, glyph, glyphName, sizeof glyphName) == 0)
                byName[glyphName] = char32_t(code);
        return byName;
    }();
    if (const auto found = icons.find(name); found != icons.end())
        return found->second;
    // A missing font has been reported already.
    if (!icons.empty())
        Log::Error("There is no icon '{}'", name);
    return std::nullopt;
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::Glyph GlyphAtlas::Find(Font font, char32_t character) {
    const FT_Face face = FaceOf(font);
    if (!face)
        return {};
    // By glyph, so that all the characters that a font lacks share one.
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // The font sits above the 32 bits of the glyph index, so equal indices in two fonts stay
    // apart.
    const uint64_t key = uint64_t(font) << 32 | index;
    if (const auto found = _glyphs.find(key); found != _glyphs.end())
        return found->second;
    // Blank glyphs such as the space, and those that fail to load, are remembered as empty and
    // take no room in the atlas.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->bitmap.width == 0)
        return _glyphs[key] = {};

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // Rounded up to whole texels, with the spread on both sides: 100 by 150 pixels need 41 by 54
    // texels.
    const IVec2 size =
        (IVec2(bitmap.width, bitmap.rows) + OVERSAMPLING - 1) / OVERSAMPLING + 2 * SPREAD;
    // Must come before the texels and the cache entry are written, as it may clear both.
    const IVec2 corner = Reserve(size);
    const std::vector<float> toInside = DistancesTo(true, bitmap, size);
    const std::vector<float> toOutside = DistancesTo(false, bitmap, size);
    // Four texels inside the outline gives 0.5 + 4 / 16 = 0.75, stored as 191.
    for (int y = 0, i = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x, ++i)
            _texels[(corner.y + y) * SIZE + corner.x + x] = uint8_t(
                std::lround(255 * Clamp01(0.5f + (toOutside[i] - toInside[i]) / (2 * SPREAD))));

    // FreeType gives the bitmap's top above the baseline; less its rows, that is the bottom edge,
    // with y pointing up.
    const Vec2 bearing(face->glyph->bitmap_left, face->glyph->bitmap_top - int(bitmap.rows));
    const Vec2 low = bearing / float(OVERSAMPLING) - float(SPREAD);
    return _glyphs[key] = {{low / TEXELS_PER_EM, (low + Vec2(size)) / TEXELS_PER_EM},
                           {Vec2(corner) / float(SIZE), Vec2(corner + size) / float(SIZE)}};
}

IVec2 GlyphAtlas::Reserve(IVec2 size) {
    // Glyphs stand side by side on shelves. With the pen at (2030, 0) and a shelf 60 high, a glyph
    // 41 wide goes to (0, 60).
    if (_pen.x + size.x > SIZE)
        _pen = {0, _pen.y + std::exchange(_shelfHeight, 0)};
    if (_pen.y + size.y > SIZE) {
        _glyphs.clear();
        std::fill(_texels.begin(), _texels.end(), 0);
        _pen = {};
        _shelfHeight = 0;
        // The pen is back at row 0, so the lines below extend the change to the whole atlas, wiped
        // rows included.
        _changedTo = SIZE;
    }
    _shelfHeight = std::max(_shelfHeight, size.y);
    _changedFrom = std::min(_changedFrom, _pen.y);
    _changedTo = std::max(_changedTo, _pen.y + size.y);
    return std::exchange(_pen, _pen + IVec2(size.x, 0));
}

std::pair<int, int> GlyphAtlas::TakeChangedRows() {
    // With nothing changed this returns {SIZE, 0}: the start is still SIZE, and the negative count
    // is raised to 0.
    const int from = std::exchange(_changedFrom, SIZE);
    return {from, std::max(0, std::exchange(_changedTo, 0) - from)};
}

float GlyphAtlas::DistanceAt(Vec2 uv) const {
    // Texel middles lie at halves. The upper limit of 2046.999 keeps the neighbours to the right
    // and above, which are read below, within the atlas.
    const Vec2 point = glm::clamp(uv * float(SIZE) - 0.5f, 0.0f, SIZE - 1.001f);
    const Vec2 share = glm::fract(point);
    const uint8_t* texel = &_texels[int(point.y) * SIZE + int(point.x)];
    const float value = Lerp(Lerp<float>(texel[0], texel[1], share.x),
                             Lerp<float>(texel[SIZE], texel[SIZE + 1], share.x), share.y);
    return (value / 255 - 0.5f) * RANGE;
}

} // namespace Ui
