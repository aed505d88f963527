/*
 * Lays out a striped, slanted cloth with a spinner and a heading, and slides it sideways as an
 * animation runs. BuildSceneLoader makes one AnimationController and shares it: the scene loader
 * gets its address, and CurtainMotion turns its transition and alpha into the sheet's position and
 * fade in the late part of the frame.
 */
#include "Content/Screens/Curtain.h"

#include "App/Loading/AnimationController.h"
#include "App/Loading/AsyncSceneLoader.h"
#include "Content/Screens/Theme.h"
#include "Engine/Ui/Canvas.h"

using namespace Theme;

namespace {

constexpr float SLANT_DEGREES = -12;
// How far the cloth reaches past the screen, in screens, so that the slant bares no corner.
constexpr Vec2 OVERHANG{0.12f, 0.6f};

struct Stripe {
    float gap; // from the cloth's edge
    float width;
    Color color;
};

constexpr Stripe STRIPES[] = {{-1, 56, ACTION}, {68, 18, SELECTION}, {98, 6, TEXT}};

class CurtainMotion final : public Component {
public:
    CurtainMotion(const AnimationController& animation, Ui::Rect& sheet, Ui::Group& fade)
        : _animation(animation), _sheet(sheet), _fade(fade) {}

private:
    void OnLateFrame() override {
        // The cloth is 1.24 sheets wide, so a shift of one sheet would leave a strip in view. With
        // a sheet 1000 wide, transition 1 shifts it by 1240, which takes the cloth's left edge,
        // before the slant, from -120 to 1120.
        _sheet.SetPosition({_animation.transition * _sheet.Size().x * (1 + 2 * OVERHANG.x), 0});
        _fade.alpha = _animation.alpha;
    }
    void OnEnabled() override { OnLateFrame(); }

    const AnimationController& _animation;
    Ui::Rect& _sheet;
    Ui::Group& _fade;
};

void AddCloth(Object& sheet) {
    Ui::Rect& cloth = Ui::AddRect(sheet, "Cloth");
    cloth.SetAnchors(-OVERHANG, 1.0f + OVERHANG);
    cloth.GetObject().SetLocalRotation(AngleAxis(SLANT_DEGREES, Axis::FORWARD));
    cloth.GetObject().Add<Ui::Image>(Color::Hex(0x141C2E)).shade = 0.6f;

    for (const float side : {0.0f, 1.0f})
        for (const Stripe& stripe : STRIPES) {
            Ui::Rect& band = Ui::AddRect(cloth.GetObject(), "Stripe");
            band.SetAnchors({side, 0}, {side, 1});
            band.SetWidth(stripe.width);
            // The factor is -1 on the left and 1 on the right, which mirrors the stripes. For the
            // first one -1 + 56 / 2 = 27, so it overlaps the cloth's edge by 1 and leaves no seam.
            band.SetPosition({(2 * side - 1) * (stripe.gap + stripe.width / 2), 0});
            band.GetObject().Add<Ui::Image>(stripe.color);
        }
}

} // namespace

void BuildSceneLoader(Object& object) {
    Object& curtain = object.AddChild("Curtain");
    Ui::MakeCanvas(curtain, Order::CURTAIN);
    curtain.Add<Ui::Image>(Color::Hex(0, 0)); // takes every press, wherever the cloth is

    Ui::Rect& sheet = Ui::AddRect(curtain, "Sheet");
    sheet.Stretch();
    AddCloth(sheet.GetObject());
    auto sign = AddRow(sheet.GetObject()).At(Anchor::CENTER);
    AddSpinner(sign, 40);
    AddHeading(sign, Strings::Get("session.loading"));

    auto& animation = curtain.Add<AnimationController>();
    curtain.Add<CurtainMotion>(animation, sheet, sheet.GetObject().Add<Ui::Group>());
    object.Add<AsyncSceneLoader>(&animation);
}
