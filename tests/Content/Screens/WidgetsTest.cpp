/*
 * Works the interface's widgets through touches, keys and typed text. The widgets report to the
 * string `heard`, so one comparison shows which events came, how often and in what order. Most
 * tests build on the fixture's page, and look widgets up by their visible text or by their place
 * on screen.
 */
#include "App/Interface/DeviceChange.h"
#include "Content/Screens/Theme.h"
#include "Platform/Clipboard.h"
#include "Support/InterfaceTest.h"

namespace {

using namespace Theme;
using State = Ui::Target::State;

class WidgetsTest : public InterfaceTest {
protected:
    Widget<Ui::Button> AddNotedButton(Object& parent, const std::string& text) {
        return AddButton(parent, "", text).OnClick([this, text] { heard += text + " "; });
    }

    void Note(Event<int>& event) {
        event.Subscribe(owner, [this](int value) { heard += fmt::format("{} ", value); });
    }

    DeviceChange& device = Object::Create("Device").Add<DeviceChange>();
    Page page = AddPage("Page", "Title");
    std::string heard;
};

TEST_F(WidgetsTest, AButtonClicksOnlyWhenPressedAndReleasedOnItAndFree) {
    const auto button = AddNotedButton(page.body, "Go");
    const Vec2 middle = MiddleOf(button);
    // A press that leaves the button and a press that begins elsewhere are both no click.
    Drag(middle, middle - Vec2(0, 200));
    Drag(middle - Vec2(0, 200), middle);

    // Checks why the button cannot be reached, then taps its place anyway. The tap must add
    // nothing to `heard`, which is compared once at the end.
    const auto expectBlocked = [&](State state) {
        EXPECT_EQ(Ui::FindTarget("Go").state, state);
        TapAt(middle);
    };
    button->SetInteractable(false);
    expectBlocked(State::Disabled);
    button->SetInteractable(true);

    Ui::Group& group = page.root.Add<Ui::Group>();
    group.interactable = false;
    expectBlocked(State::Disabled);
    group.interactable = true;
    group.alpha = 0;
    expectBlocked(State::Missing);
    group.alpha = 1;

    Object& cover = AddScreen("Cover", {Backdrop::Dim}).root;
    expectBlocked(State::Covered);
    cover.Destroy();

    // The finger is already down when input is switched off, so the press itself has to be dropped
    // and not just later taps.
    Touch(Phase::Down, middle);
    Ui::SetInputEnabled(false);
    expectBlocked(State::Disabled);
    EXPECT_FALSE(button->IsPressed());
    Ui::SetInputEnabled(true);

    EXPECT_EQ(heard, "");
    Tap("go");
    EXPECT_EQ(heard, "Go ");
}

TEST_F(WidgetsTest, EscapeUndoesOneThingAtATimeFromTheFront) {
    page.back.OnClick([this] { heard += "page "; });
    const Page dialog = AddDialog("Dialog", "Title");
    dialog.back.OnClick([&] { dialog.root.Destroy(); });
    const auto field = AddField(dialog.body);
    AddDropdown(dialog.body, {"One", "Two"});
    // Turns false once the dialog is destroyed, which is how the test sees whether Escape has
    // closed it.
    const Ref<Object> open = dialog.root;

    Tap("Dropdown");
    Press(Key::Escape);
    EXPECT_FALSE(Sees("Two"));
    Tap("Field");
    Press(Key::Escape);
    EXPECT_FALSE(field->HasFocus());
    ASSERT_TRUE(open);
    Press(Key::Escape);
    EXPECT_FALSE(open);
    // The page's handler must stay silent as long as the dialog is in front of it.
    EXPECT_EQ(heard, "");
    Press(Key::Escape);
    EXPECT_EQ(heard, "page ");
}

TEST_F(WidgetsTest, ADragThatStartsOnAWidgetScrollsAndGlides) {
    const List list = AddList(page.body);
    const auto slider = AddSlider(list.content);
    for (int i = 0; i < 60; ++i)
        AddNotedButton(list.content, fmt::format("Item{}", i));
    EXPECT_FALSE(Sees("Item59"));

    // Starts on the slider but runs mostly along the list, 30 against 5, so it must scroll and
    // leave the value alone.
    Drag(MiddleOf(slider), MiddleOf(slider) + Vec2(5, 30));
    EXPECT_EQ(slider->Value(), 0);
    list.view->ScrollToStart();
    // Looked up after the list is back at its start, as scrolling moves the item.
    const Vec2 item = Ui::FindTarget("Item5").point;
    Drag(item, item + Vec2(0, 200));
    const float released = list.view->Offset();
    EXPECT_NEAR(released, 200, 40);
    // Gives the list time to glide on after the finger has lifted.
    RunFor(3);
    EXPECT_GT(list.view->Offset(), released + 100);
    EXPECT_EQ(heard, "");

    // The item is out of view, so Tap has to bring it into view first, which takes the list to its
    // end.
    Tap("Item59");
    EXPECT_EQ(list.view->Offset(), list.view->Range());
    Tap("Item0");
    EXPECT_EQ(heard, "Item59 Item0 ");
}

TEST_F(WidgetsTest, ASliderKeepsToItsStepsAndShowsItsValue) {
    const auto slider = AddSliderRow(page.body, "Laps", {1, 5, 1}, AsNumber);
    const Vec2 middle = MiddleOf(slider->GetObject());
    // The middle of 1 to 5 is 3, and 9 units to the side is too little to reach the next step.
    TapAt(middle + Vec2(9, 0));
    EXPECT_EQ(slider->Value(), 3);
    Drag(middle, {5000, 0});
    EXPECT_TRUE(Sees("5"));
    // NaN compares false with any number, so it needs care of its own. It must end as the lowest
    // value.
    slider->SetValueSilently(NAN);
    EXPECT_TRUE(Sees("1"));
}

TEST_F(WidgetsTest, SegmentsAnnounceEachNewChoiceOnce) {
    const auto segments = AddSegments(page.body, {"Low", "Medium", "High"});
    Note(segments->OnValueChanged);
    for (const char* option : {"High", "High", "Low"})
        Tap(option);
    segments->SetValue(1);
    segments->SetValue(1);
    // Changes the choice but adds nothing to `heard`.
    segments->SetValueWithoutNotify(2);
    EXPECT_TRUE(segments->toggles[2]->IsOn() && !segments->toggles[1]->IsOn());
    // There is no such segment, so the choice is cleared without being announced.
    segments->SetValue(7);
    EXPECT_FALSE(segments->toggles[2]->IsOn());
    EXPECT_EQ(heard, "2 0 1 ");
}

TEST_F(WidgetsTest, ALongDropdownStaysOnScreenAndScrolls) {
    std::vector<std::string> options;
    for (int i = 0; i < 40; ++i)
        options.push_back(fmt::format("Option{}", i));
    Note(AddDropdown(page.body, options)->OnChanged);
    Tap("Option0");
    Tap("Option39");
    EXPECT_EQ(heard, "39 ");
    // Option38 would still be visible if the list had stayed open after the choice.
    EXPECT_TRUE(Sees("Option39") && !Sees("Option38"));
}

TEST_F(WidgetsTest, AFieldEditsAtItsCaretAndOwnsTheKeyboard) {
    const auto field = AddField(page.body, "Name", 6);
    field->OnSubmitted.Subscribe(owner, [this](const std::string& text) { heard += text; });
    Tap("Name");
    EXPECT_TRUE(Input::IsTyping());
    // Left puts the caret before "р" and Backspace removes "и", which leaves "Мр" with the caret
    // between the two letters.
    Send(TextEvent{"Мир"});
    EXPECT_FALSE(Sees("Name"));
    Press(Key::Left);
    Press(Key::Backspace);
    // The paste loses its line break, and the limit of 6 counts UTF-16 units: М, a, b and р take
    // one each and the emoji two. The second emoji would make 8, so it is left out whole.
    Clipboard::Set("a\nb😀😀");
    Send(KeyEvent{Key::Ctrl, true});
    Press(Key::V);
    Send(KeyEvent{Key::Ctrl, false});
    Press(Key::Enter);
    EXPECT_EQ(heard, "Мab😀р");
    EXPECT_FALSE(Input::IsTyping());

    field->Focus();
    // A field destroyed while it has the focus must give the keyboard back.
    page.root.Destroy();
    RunFrames();
    EXPECT_FALSE(Input::IsTyping());
}

TEST_F(WidgetsTest, AFieldTakesOnlyWhatItsContentAllows) {
    using enum Ui::TextField::Content;
    // The same text goes into each kind of field. A single line drops the break, while the number
    // fields keep just a leading minus and the digits. Decimal also takes the comma as its point
    // and ignores the second one.
    const std::pair<Ui::TextField::Content, const char*> cases[] = {
        {Line, "-1,5x.-2"}, {Lines, "-1,5x\n.-2"}, {Integer, "-152"}, {Decimal, "-1.52"}};
    for (const auto& [content, expected] : cases) {
        const auto field = AddField(page.body, "", 0, content);
        field->Focus();
        Send(TextEvent{"-1,5x\n.-2"});
        EXPECT_EQ(field->GetText(), expected);
    }
}

TEST_F(WidgetsTest, EachJoystickFollowsItsOwnFinger) {
    const auto row = AddRow(page.body);
    const auto free = AddJoystick(row);
    // Moves along y alone, so the sideways 80 below is ignored.
    const auto upright = AddJoystick(row, {0, 1});
    Touch(Phase::Down, MiddleOf(free), 1);
    Touch(Phase::Down, MiddleOf(upright), 2);
    // Far beyond the stick's reach, so the value stops at 1.
    Touch(Phase::Move, MiddleOf(free) + Vec2(900, 0), 1);
    Touch(Phase::Move, MiddleOf(upright) + Vec2(80, -26), 2);
    EXPECT_EQ(free->Value(), Vec2(1, 0));
    // Lifts the first finger alone, so the other stick must keep its value.
    Touch(Phase::Up, {}, 1);
    EXPECT_EQ(free->Value(), Vec2(0));
    EXPECT_EQ(upright->Value(), Vec2(0, -0.5f));
}

} // namespace
