/*
 * Lays out text, fits it to its rectangle and paints it, or a single icon, as glyph quads from the
 * shared atlas. A label goes from its natural layout to a wrapped and then a fitted one, each
 * cached and reused while the size asked for stays the same. Measuring, painting and the caret all
 * read these layouts, so they agree on where the letters are. Lettering::PaintStamps then stacks
 * shadow, outline and face.
 */
#include "Engine/Ui/Label.h"

namespace Ui {
namespace {

// Shares of the wanted font size, tried from large to small until the text fits.
constexpr float SHRINK_STEPS[] = {0.94f, 0.88f, 0.82f, 0.76f, 0.7f};

} // namespace

void Lettering::PaintStamps(DrawList& list, const Appearance& appearance,
                            std::span<const Stamp> stamps, float fontSize) const {
    const float pixels = appearance.PixelsPerUnit();
    std::vector<Vertex> triangles;
    const auto addLayer = [&](const Backing& layer, bool isFace) {
        // The field ends a short way from the outline, and the edge must end within it.
        const float reach = GlyphAtlas::RANGE / 2 * fontSize * pixels;
        const float thickness = std::min(layer.thickness * pixels, reach * 0.75f);
        const float softness =
            std::min(std::max(layer.blur * pixels, 1.3f), 2 * (reach - thickness));
        for (const Stamp& stamp : stamps) {
            // Backings fade with the text's own alpha.
            const Color ink = isFace ? stamp.color : layer.color.WithAlpha(layer.color.a * color.a);
            for (const Vec2 corner : QUAD_CORNERS)
                triangles.push_back(
                    {.position = stamp.pen + layer.offset + stamp.glyph.box.At(corner) * fontSize,
                     .uv = stamp.glyph.uv.At(corner),
                     .color = ink,
                     .halfSize = Vec2(2 * reach),
                     .radius = thickness,
                     .softness = softness});
        }
    };
    // Each layer covers all the letters before the next begins, so no letter's shadow or outline
    // falls on its neighbour's face.
    for (const Backing& backing : {shadow, outline})
        if (backing.color.a > 0)
            addLayer(backing, false);
    addLayer({}, true);
    if (effect)
        effect(triangles);
    list.Add(appearance, triangles, Brush::Glyphs);
}

std::string Label::PlainText() const {
    return _rich ? Markup::Strip(_text) : _text;
}

TextBlock Label::Set(float fontSize, float width) const {
    return Typeset(_rich ? Markup::Parse(_text) : Markup::Literal(_text), _font, fontSize, width);
}

const TextBlock& Label::Natural() {
    if (!_natural)
        _natural = Set(_size, UNBOUNDED);
    return *_natural;
}

const TextBlock& Label::Wrapped(float width) {
    if (!_wrap || Natural().Size().x <= width)
        return Natural();
    // The exchange stands first so that the new width is remembered even when the layout is
    // missing.
    if (std::exchange(_wrappedWidth, width) != width || !_wrapped)
        _wrapped = Set(_size, width);
    return *_wrapped;
}

const TextBlock& Label::Fitted(Vec2 boxSize) {
    const TextBlock& whole = Wrapped(boxSize.x);
    if (_overflow == Overflow::Spill || whole.FitsIn(boxSize))
        return whole;
    if (std::exchange(_fittedSize, boxSize) != boxSize || !_fitted) {
        // A copy, because CutTo changes the block and the wrapped layout must stay whole.
        _fitted = whole;
        for (const float scale : SHRINK_STEPS)
            if (_overflow == Overflow::Shrink && !_fitted->FitsIn(boxSize))
                _fitted = Set(_size * scale, _wrap ? boxSize.x : UNBOUNDED);
        // Reached with text that is still too large after the last step, or that is not meant to
        // shrink.
        _fitted->CutTo(boxSize);
    }
    return *_fitted;
}

Vec2 Label::PreferredSize() {
    return Wrapped(GetRect().Size().x).Size();
}

float Label::Measure(int axis, const Rect& rect) {
    // The height depends on the width already given to the rectangle, so the X axis must be placed
    // first.
    return axis == X ? Natural().Size().x : Wrapped(rect.Placed(X)).Size().y;
}

Box Label::CaretBox(size_t index) {
    const Vec2 size = GetRect().Size();
    const TextBlock& block = Fitted(size);
    // An index past the last letter belongs on the last line: behind its final letter, or at its
    // start when that line has no letters.
    int line = int(block.lineWidths.size()) - 1;
    float x = 0;
    if (index < block.letters.size()) {
        line = block.letters[index].line;
        x = block.letters[index].x;
    } else if (!block.letters.empty() && block.letters.back().line == line) {
        x = block.letters.back().x + block.letters.back().advance;
    }
    const Vec2 top = block.LineStart(line, size, alignment) + Vec2(x, 0);
    return {top - Vec2(0, block.LineHeight()), top};
}

size_t Label::CaretIndexAt(Vec2 local) {
    // The nearest line first, and then the nearest gap on it.
    const auto distance = [&](size_t index) {
        // Pairs compare their first part first, so the vertical distance decides before the
        // horizontal one.
        const Vec2 away = glm::abs(CaretBox(index).Center() - local);
        return std::pair(away.y, away.x);
    };
    size_t nearest = 0;
    // Starts behind the last letter and stops at 1, since index 0 is the first candidate.
    for (size_t index = Fitted(GetRect().Size()).letters.size(); index > 0; --index)
        if (distance(index) < distance(nearest))
            nearest = index;
    return nearest;
}

void Label::Paint(DrawList& list, const Appearance& appearance) {
    const TextBlock& block = Fitted(appearance.size);
    const Mat3& matrix = appearance.toScreen;
    std::vector<Stamp> stamps;
    for (const TextBlock::Letter& letter : block.letters) {
        // Spaces and control characters have a place in the layout but nothing to draw.
        if (letter.character.code <= U' ')
            continue;
        Vec2 pen = block.LineStart(letter.line, appearance.size, alignment) +
                   Vec2(letter.x, -Fonts::BASELINE * block.fontSize);
        // A baseline between two pixels blurs every letter's foot.
        if (const float y = Transform(matrix, pen).y; matrix[0].y == 0)
            pen.y += (std::round(y) - y) / matrix[1].y;
        const std::optional<Color>& own = letter.character.color;
        // Glyphs are looked up at each painting, as the atlas may have started over. A letter's
        // own colour still fades with the label.
        stamps.push_back({GlyphAtlas::Shared().Find(letter.font, letter.character.code), pen,
                          own ? own->WithAlpha(own->a * color.a) : color});
    }
    PaintStamps(list, appearance, stamps, block.fontSize);
}

void Icon::SetIcon(std::string_view name) {
    // An unknown name clears the code, and Paint then draws nothing.
    _code = Fonts::FindIcon(name);
}

void Icon::Paint(DrawList& list, const Appearance& appearance) {
    if (!_code)
        return;
    // The icons are drawn in a square of one em that reaches an eighth below the baseline.
    const Vec2 pen = appearance.size * 0.5f - Vec2(0.5f, 0.375f) * _size;
    const Stamp stamp{GlyphAtlas::Shared().Find(Font::Icons, *_code), pen, color};
    PaintStamps(list, appearance, {&stamp, 1}, _size);
}

} // namespace Ui
