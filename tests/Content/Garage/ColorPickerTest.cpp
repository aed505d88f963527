/*
 * Works a color picker by taps, drags and typed numbers, and compares the colour it then holds.
 * The fixture builds the picker inside an Assembly scope and sets it to red after that scope has
 * ended, so the tests start from a known hue at full strength.
 */
#include "Content/Garage/ColorPicker.h"

#include "Content/Screens/Theme.h"
#include "Support/InterfaceTest.h"
#include "Support/Near.h"

namespace {

class ColorPickerTest : public InterfaceTest {
protected:
    ColorPickerTest() {
        {
            const Assembly assembly;
            picker = AddColorPicker(Theme::AddScreen("Screen").content, "Test");
        }
        picker->Set({1, 0, 0});
    }

    Vec3 Rgb() const { return picker->GetColor().ToVec4(); }
    Object& Part(const std::string& name) const {
        return *picker->GetObject().FindChild("Test " + name);
    }

    Ref<ColorSelector::ColorSelectorController> picker;
};

TEST_F(ColorPickerTest, HueRunsClockwiseFromTheTopAndShadesStopAtTheSquaresEdge) {
    // A quarter turn adds 90 degrees of hue: red at the top, cyan at the bottom.
    const std::pair<Vec2, Vec3> hues[] = {
        {{0, 1}, {1, 0, 0}}, {{1, 0}, {0.5f, 1, 0}}, {{0, -1}, {0, 1, 1}}, {{-1, 0}, {0.5f, 0, 1}}};
    for (const auto& [direction, rgb] : hues) {
        TapAt(MiddleOf(Part("hue")) + direction * 95.0f);
        EXPECT_TRUE(Near(Rgb(), rgb));
    }
    const Vec2 middle = MiddleOf(Part("shade"));
    Drag(middle, middle + Vec2(-300, 200));
    EXPECT_TRUE(Near(Rgb(), Vec3(1)));
    // Ends at the right edge at half height: full saturation, half brightness. The last hue tapped
    // was (0.5, 0, 1), which halves to (0.25, 0, 0.5), so passing through white has not lost it.
    Drag(middle, middle + Vec2(300, 0));
    EXPECT_TRUE(Near(Rgb(), {0.25f, 0, 0.5f}));
}

TEST_F(ColorPickerTest, TypedNumbersAreHeldToAChannel) {
    picker->Set({0.5f, 0.5f, 0.5f});
    auto& red = Part("R").Require<Ui::TextField>();
    // Half of 255 is 127.5, shown rounded up.
    EXPECT_EQ(red.GetText(), "128");
    for (const auto& [typed, shown] : {std::pair("300", "255"), {"-", "0"}, {"17", "17"}}) {
        red.Focus();
        red.SetTextSilently(typed);
        red.EndEditing();
        EXPECT_EQ(red.GetText(), shown);
    }
    EXPECT_TRUE(Near(Rgb(), Vec3(17, 128, 128) / 255.0f));
}

} // namespace
