/*
 * Renders small interface scenes offscreen and compares single pixels of a screenshot with the
 * colours they must have. The fixture sets up a blue camera background with no post-processing and
 * a canvas; a test puts 100 by 100 squares on it and lists points with expected colours. Blue at a
 * point thus means that no interface element covered it.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Support/EngineTest.h"

namespace {

constexpr Color RED{1, 0, 0}, GREEN{0, 1, 0}, BLUE{0, 0, 1};

class InterfacePassTest : public EngineTest {
protected:
    InterfacePassTest() : EngineTest({.display = Display::Offscreen}) {
        Camera& camera = Object::Create("Camera").Add<Camera>();
        camera.background = BLUE;
        camera.postProcessing = false;
        Ui::MakeCanvas(canvas);
    }

    // Squares are placed by their lower left corner in canvas units, so a corner of {200, 0}
    // covers x from 200 to 300.
    static Object& Place(Object& parent, Vec2 corner) {
        Ui::Rect& rect = Ui::AddRect(parent, "Square");
        rect.SetAnchor(Ui::Anchor::BOTTOM_LEFT, corner);
        rect.SetSize({100, 100});
        return rect.GetObject();
    }

    static void ExpectPixels(std::initializer_list<std::pair<IVec2, Color>> pixels) {
        const Image picture = *Renderer::Screenshot();
        // Points count y upwards while picture rows count downwards: y 50 reads row 669 of the
        // 720. The tolerance of 0.1 spans all four channels together.
        for (const auto& [at, color] : pixels)
            EXPECT_LT(glm::distance(picture.At(at.x, 719 - at.y).ToVec4(), color.ToVec4()), 0.1f)
                << "at " << at.x << ", " << at.y;
    }

    Object& canvas = Object::Create("Canvas");
};

TEST_F(InterfacePassTest, DrawsShapesPicturesAndGlyphsInOrderAndWithinMasks) {
    Place(canvas, {0, 0}).Add<Ui::Image>(RED, 30);

    Object& masked = Place(canvas, {200, 0});
    masked.Add<Ui::Mask>();
    // The child covers x 225 to 325, its mask 200 to 300. A quarter fill takes the upper right of
    // the child, from its centre at (275, 50), so (310, 90) is blue only because of the mask.
    Ui::Image& sector = Place(masked, {25, 0}).Add<Ui::Image>(GREEN);
    sector.fill = Ui::Image::Fill::Radial;
    sector.fillAmount = 0.25f;

    Image redOverGreen(1, 2);
    redOverGreen.Set(0, 0, RED);
    redOverGreen.Set(0, 1, GREEN);
    Place(canvas, {400, 0}).Add<Ui::Image>().texture = MakeTexture(redOverGreen, Texture::PICTURE);

    // The last box may not join the batch of the first, which is drawn before the glyph.
    Place(canvas, {600, 0}).Add<Ui::Icon>("stop", 100).color = RED;
    Place(canvas, {650, 0}).Add<Ui::Image>(GREEN);

    // At (2, 2) the red box shows its rounding: the point lies about 39.6 from (30, 30), beyond
    // the radius of 30.
    ExpectPixels({{{50, 50}, RED},
                  {{2, 2}, BLUE},
                  {{290, 90}, GREEN},
                  {{290, 10}, BLUE},
                  {{310, 90}, BLUE},
                  {{450, 95}, RED},
                  {{450, 5}, GREEN},
                  {{640, 50}, RED},
                  {{660, 50}, GREEN},
                  {{610, 50}, BLUE}});
}

TEST_F(InterfacePassTest, AFrostedPanelShowsTheWorldAndNotWhatLiesBetween) {
    Place(canvas, {0, 0}).Add<Ui::Image>(GREEN);
    Place(canvas, {0, 0}).Add<Ui::Image>(RED.WithAlpha(0.5f)).blursBackdrop = true;
    // Half red over the blue world gives this; the green box between them must leave no trace.
    ExpectPixels({{{50, 50}, {0.5f, 0, 0.5f}}});

    GraphicsSettings::Current().panelBlur.enabled = false;
    ExpectPixels({{{50, 50}, {0.5f, 0.5f, 0}}});
    // The settings belong to no fixture object, so the defaults are put back by hand.
    GraphicsSettings::Current().panelBlur = {};
}

} // namespace
