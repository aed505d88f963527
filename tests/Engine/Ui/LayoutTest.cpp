/*
 * Checks where rectangles end up on the screen when anchors, transforms, stacks and grids place
 * them. The fixture builds items under a canvas, and Sides rounds their screen boxes to whole
 * pixels for comparison. Changes are made between two readings of the same rectangle, so the tests
 * also show that a layout is brought up to date by the time it is read.
 */
#include "Engine/Ui/Layout.h"

#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Label.h"
#include "Platform/Screen.h"
#include "Support/EngineTest.h"

namespace {

using namespace Ui;

class LayoutTest : public EngineTest {
protected:
    LayoutTest() { MakeCanvas(canvas); }

    static Rect& Add(Object& parent, Vec2 size) {
        Rect& rect = AddRect(parent, "Item");
        rect.SetSize(size);
        return rect;
    }

    // Every layout gets a padding of 10 and a spacing of 5 and sits in the lower left corner, so
    // expected numbers start at 10 and can be worked out by hand.
    template <class L, class Setup>
    L& AddLayout(Vec2 size, Setup setup) {
        Rect& rect = Add(canvas, size);
        rect.SetAnchor(Anchor::BOTTOM_LEFT);
        L& layout = rect.GetObject().template Add<L>(setup);
        layout.SetPadding(10);
        layout.SetSpacing(5);
        return layout;
    }

    // Left, bottom, right, top.
    static std::array<long, 4> Sides(const Rect& rect) {
        const Box box = rect.ScreenBox();
        return {std::lround(box.min.x), std::lround(box.min.y), std::lround(box.max.x),
                std::lround(box.max.y)};
    }

    Object& canvas = Object::Create("Canvas");
};

using Expected = std::array<long, 4>;

TEST_F(LayoutTest, AnchoredRectanglesFollowTheScreenAndItsScale) {
    Rect& corner = Add(canvas, {100, 50});
    corner.SetAnchor(Anchor::TOP_RIGHT, {-10, -20});
    EXPECT_EQ(Sides(corner), (Expected{1170, 650, 1270, 700}));
    Screen::SetSize({2400, 1080});
    // The height of 1080 against 720 scales by 1.5: the right side is 2400 - 15 = 2385 and the
    // width 150.
    EXPECT_EQ(Sides(corner), (Expected{2235, 975, 2385, 1050}));
    // A narrow screen keeps the width that screens are designed for.
    Screen::SetSize({640, 640});
    EXPECT_EQ(canvas.Require<Rect>().Size(), Vec2(1280, 1280));
}

TEST_F(LayoutTest, ScaleAndRotationApplyAroundThePivot) {
    Rect& rect = Add(canvas, {100, 50});
    rect.SetAnchor(Anchor::BOTTOM_LEFT, {300, 300});
    rect.GetObject().SetLocalScale(Vec3(2));
    rect.GetObject().SetLocalRotation(AngleAxis(90, Axis::FORWARD));
    // Doubled to 200 by 100 and turned a quarter left about the corner at (300, 300), the width
    // runs upwards to 500 and the height leftwards to 200.
    EXPECT_EQ(Sides(rect), (Expected{200, 300, 300, 500}));
    EXPECT_LT(glm::distance(rect.ToLocal({200, 500}), Vec2(100, 50)), 0.01f);
}

TEST_F(LayoutTest, ARowSharesOutWhatIsLeftAndFollowsChangesToItsChildren) {
    Object& row = AddLayout<Stack>({430, FIT}, X).GetObject();
    Rect& rigid = Add(row, {100, 40});
    Rect& one = Add(row, {FIT, 20});
    Rect& two = Add(row, {FIT, 20});
    one.SetFlex(1);
    two.SetFlex(2);
    // Of 430, padding takes 20, two gaps 10 and the rigid item 100; the remaining 300 is split 1
    // to 2 into 100 and 200. Lower items are centred in the height of 40.
    EXPECT_EQ(Sides(one), (Expected{115, 20, 215, 40}));
    EXPECT_EQ(Sides(two), (Expected{220, 20, 420, 40}));

    two.GetObject().SetSiblingIndex(0);
    EXPECT_EQ(Sides(two), (Expected{10, 20, 210, 40}));
    rigid.GetObject().SetActive(false);
    // An inactive child gives up its gap as well: 410 - 5 = 405, of which two thirds are 270.
    EXPECT_EQ(Sides(two), (Expected{10, 10, 280, 30}));
    one.GetObject().Destroy();
    // Unlike the reordering and deactivation above, destruction is given frames to take effect
    // before the row is read.
    RunFrames();
    EXPECT_EQ(Sides(two), (Expected{10, 10, 420, 30}));
}

TEST_F(LayoutTest, AColumnGrowsWithItsWrappedText) {
    Stack& column = AddLayout<Stack>({150, FIT}, Y);
    Label& label =
        AddRect(column.GetObject(), "Text").GetObject().Add<Label>("first second third", 20);
    // Padding of 20 plus one line, 24 high for text of size 20; wrapping within the inner width of
    // 130 makes it two.
    EXPECT_FLOAT_EQ(column.GetRect().Size().y, 20 + 24);
    label.SetWrap(true);
    EXPECT_FLOAT_EQ(column.GetRect().Size().y, 20 + 2 * 24);
}

TEST_F(LayoutTest, GridsFillFromTheTopLeft) {
    // The first grid fits three columns exactly, 3 * 50 + 2 * 5 = 160, so the fourth cell opens
    // the second row. The second stretches two columns to 100 each. With rows fixed, cells run
    // down each column first, which puts the fourth at the bottom of the second column.
    const std::tuple<Grid::Setup, float, Expected> fourthOfFive[] = {
        {{.cell = {50, 30}}, 180, {10, 10, 60, 40}},
        {{.cell = {FIT, 30}, .columns = 2}, 225, {115, 45, 215, 75}},
        {{.cell = {50, 30}, .rows = 2}, FIT, {65, 10, 115, 40}},
    };
    for (const auto& [setup, width, expected] : fourthOfFive) {
        Object& grid = AddLayout<Grid>({width, FIT}, setup).GetObject();
        for (int i = 0; i < 5; ++i)
            AddRect(grid, "Cell");
        EXPECT_EQ(Sides(grid.Children()[3]->Require<Rect>()), expected);
    }
}

} // namespace
