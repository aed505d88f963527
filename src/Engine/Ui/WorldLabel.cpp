/*
 * Typesets a string, paints it letter by letter into an image, and shows that image as the texture
 * of a flat quad. Changes of text or of the rich flag end in Rebuild, which makes the layout,
 * picture, mesh and texture anew. Until OnCreate has added the renderer, Rebuild returns at once,
 * so text set earlier is only stored and first appears then.
 */
#include "Engine/Ui/WorldLabel.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Ui/Rect.h"

namespace Ui {
namespace {

// All in pixels of the texture.
constexpr float EM = 48;
// Must stay wider than the outline's reach, which is OUTLINE plus half a pixel of soft edge, or 4
// pixels.
constexpr float MARGIN = 8;
constexpr float OUTLINE = 3.5f;
constexpr Vec2 LARGEST_TEXT{2000, 500};

// Lays `ink` over the picture wherever the glyph, thickened, covers it.
void Stamp(Image& picture, const TextBlock::Letter& letter, Vec2 pen, Color ink, float thickness) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const GlyphAtlas::Glyph glyph = atlas.Find(letter.font, letter.character.code);
    const Box box{pen + glyph.box.min * EM, pen + glyph.box.max * EM};
    // Within clips to the picture, so a letter that sticks out is cut off and no pixel outside is
    // written.
    const Box pixels = box.Grown(-1).Within({{}, Vec2(picture.width, picture.height)});
    for (int y = int(pixels.min.y); y < int(pixels.max.y); ++y) {
        for (int x = int(pixels.min.x); x < int(pixels.max.x); ++x) {
            const Vec2 uv = glyph.uv.At((Vec2(x, y) + 0.5f - box.min) / box.Size());
            // The distance is in ems and grows towards the inside; times EM it is in pixels. The
            // added half centres a one-pixel ramp on the edge: there, with no thickness, cover is
            // 0.5. With a thickness of 3.5, cover is full up to 3 pixels outside and gone at 4.
            const float cover = Clamp01(atlas.DistanceAt(uv) * EM + thickness + 0.5f);
            const int row = picture.height - 1 - y;
            picture.Set(x, row, Lerp(picture.At(x, row), ink, cover));
        }
    }
}

Image Draw(const TextBlock& block, const WorldLabel::Style& style) {
    const Vec2 size = glm::ceil(block.Size()) + 2 * MARGIN;
    Image picture(int(size.x), int(size.y));
    // All the rims go down before any ink, or a letter's rim would cover part of its neighbour.
    for (const bool isOutline : {true, false}) {
        for (const TextBlock::Letter& letter : block.letters) {
            const Vec2 pen = block.LineStart(letter.line, size, Anchor::CENTER) +
                             Vec2(letter.x, -Fonts::BASELINE * EM);
            const Color ink = letter.character.color.value_or(style.color);
            // With no outline, the clear rim takes the ink's colour so as not to darken the edge.
            const Color rim = style.outline.a > 0 ? style.outline : ink.WithAlpha(0);
            if (letter.character.code > U' ')
                Stamp(picture, letter, pen, isOutline ? rim : ink, isOutline ? OUTLINE : 0);
        }
    }
    return picture;
}

MeshPtr MakeQuad(Vec2 size) {
    MeshData quad;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
        quad.AddVertex({Vec3((corner - 0.5f) * size, 0), -Axis::FORWARD, {corner.x, 1 - corner.y}});
    quad.AddQuad(0, 1, 2, 3);
    return MakeMesh(std::move(quad));
}

} // namespace

void WorldLabel::SetText(std::string text) {
    if (text == _text)
        return;
    _text = std::move(text);
    Rebuild();
}

void WorldLabel::SetRich(bool rich) {
    if (std::exchange(_style.rich, rich) != rich)
        Rebuild();
}

void WorldLabel::OnCreate() {
    _renderer = GetObject().Add<MeshRenderer>(
        nullptr, MakeMaterial({.shading = Shading::Unlit, .blend = Blend::Alpha}));
    _renderer->cullDistance = _style.cullDistance;
    Rebuild();
}

void WorldLabel::Rebuild() {
    if (!_renderer || !Renderer::IsAvailable())
        return;
    TextBlock block =
        Typeset(_style.rich ? Markup::Parse(_text) : Markup::Literal(_text), _style.font, EM);
    // Bounds the picture, and with it the texture, however long the text is: at most 2016 by 516
    // pixels with the margins.
    block.CutTo(LARGEST_TEXT);
    Image picture = Draw(block, _style);
    // Pixels over EM are ems, and the style's size is metres to the em: 480 pixels at 0.4 make 4
    // metres. This has to read the picture's size before the next line moves the picture away.
    _renderer->SetMesh(MakeQuad(Vec2(picture.width, picture.height) / EM * _style.size));
    _renderer->material->texture = MakeTexture(std::move(picture), {Texture::Wrap::Clamp});
}

} // namespace Ui
