/*
 * Builds the colour picker: a column with a hue ring, a shade square in its middle and three
 * number fields, all joined by the controller that is returned. The ring and the square each get a
 * generated gradient, a crosshair and a selector. The selectors and the preview go to the
 * controller, and the fields reach it through a ColorInput, so the controller has to be added
 * between them.
 */
#include "Content/Garage/ColorPicker.h"

#include "Content/Screens/Theme.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Render/Texture.h"

using namespace Theme;
using namespace ColorSelector;

namespace {

// The square fits the hole of the ring: the hole's radius is 216 / 2 - 30 = 78, and half the
// square's diagonal is about 76.4.
constexpr float RING_SIZE = 216, RING_WIDTH = 30, SQUARE_SIZE = 108;
constexpr int TEXTURE_SIZE = 64;

// `paint` takes a point in 0..1, with y up.
TexturePtr Gradient(std::string_view key, Color (*paint)(Vec2)) {
    return Assets::Shared<Texture>(key, [paint] {
        Image image(TEXTURE_SIZE, TEXTURE_SIZE);
        // Rows are written from the last to the first, as `paint` has y up. Dividing by 63 makes
        // the edge pixels land exactly on 0 and 1.
        for (int y = 0; y < TEXTURE_SIZE; ++y)
            for (int x = 0; x < TEXTURE_SIZE; ++x)
                image.Set(x, TEXTURE_SIZE - 1 - y, paint(Vec2(x, y) / float(TEXTURE_SIZE - 1)));
        return MakeTexture(std::move(image), Texture::PICTURE);
    });
}

Color HueAt(Vec2 point) {
    return Color::FromHsv({CircleSelector::HueToward(point - 0.5f), 1, 1});
}

// The grey veil that turns a pure hue into this saturation and value.
Color VeilAt(Vec2 point) {
    // Blending over a hue gives hue * s * v + v * (1 - s), which is the HSV formula. With s = 0.5
    // and v = 0.8, alpha is 0.6 and grey 0.667: a full channel ends at 0.4 + 0.4 = 0.8, an empty
    // one at 0.4. At the corner (1, 1) alpha is 0, and the test avoids dividing by it.
    const float alpha = 1 - point.x * point.y;
    const float grey = alpha > 0 ? point.y * (1 - point.x) / alpha : 1;
    return {grey, grey, grey, alpha};
}

Ui::Rect& AddCrosshair(Object& parent, float size) {
    const auto rim =
        AddImage(parent, TEXT_ON_BRIGHT, Ui::ROUND).At(Anchor::CENTER).Size(size, size);
    rim->stroke = 6;
    AddImage(rim, Colors::WHITE, Ui::ROUND).Stretch(1.5f)->stroke = 3;
    return rim.GetRect();
}

} // namespace

Widget<ColorSelectorController> AddColorPicker(Object& parent, const std::string& name,
                                               std::string caption) {
    Object& picker = AddColumn(parent, GAP).Name(name).Width(RING_SIZE + 1.5f * GAP);
    if (!caption.empty())
        AddCaption(picker, std::move(caption)).Centered();
    const auto ring = AddPicture(picker, Gradient("Hues", HueAt), Ui::ROUND)
                          .Name(name + " hue")
                          .Size(RING_SIZE, RING_SIZE);
    ring->stroke = RING_WIDTH;
    const auto preview = AddImage(ring, TEXT, Ui::ROUND).At(Anchor::TOP_LEFT, {-4, 4}).Size(32, 32);
    preview->outline = {2, TEXT};

    const auto square = AddImage(ring, TEXT, GAP).Name(name + " shade").At(Anchor::CENTER);
    square.Size(SQUARE_SIZE, SQUARE_SIZE);
    AddPicture(square, Gradient("Shades", VeilAt), GAP - 1).Stretch();
    auto& shades = square.GetObject().Add<BoxSelector>(AddCrosshair(square, 24));
    // The last argument is the middle of the band as a part of the ring's radius: 1 - 30 / 216 =
    // 0.861, or 93 of 108 units.
    auto& hues = ring.GetObject().Add<CircleSelector>(AddCrosshair(ring, RING_WIDTH + 4), square,
                                                      1 - RING_WIDTH / RING_SIZE);
    auto& controller = picker.Add<ColorSelectorController>(hues, shades, preview);

    const auto numbers = AddGrid(picker, {.cell = {Ui::FIT, TARGET}, .columns = 3}, GAP / 2);
    const auto addField = [&](const char* channel, Color color) -> Ref<Ui::TextField> {
        const auto field = AddField(numbers, channel, 3, Ui::TextField::Content::Integer);
        AddImage(field.Name(name + " " + channel), color, 2).At(Anchor::BOTTOM, {0, 5}).Size(36, 3);
        return field;
    };
    // A braced list is evaluated from left to right, so the fields enter the grid as R, G, B.
    picker.Add<ColorInput>(controller, std::array{addField("R", DANGER), addField("G", GOOD),
                                                  addField("B", Color::Hex(0x3D8BFF))});
    return controller;
}
