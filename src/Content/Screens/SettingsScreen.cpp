/*
 * Builds the settings page with its four tabs, and the overlay for performance figures. Each Fill
 * function adds rows to one tab and stores the widgets in a shared Setup, which is moved into a
 * SettingsManager once all four have run. The widgets carry no settings logic here: the manager
 * gets them along with the firstScene flag. Texts come from short names that TextOf turns into
 * string keys, and the same names serve as object names.
 */
#include "Content/Screens/SettingsScreen.h"

#include "App/Debug/Debuger.h"
#include "App/Debug/TestBackend.h"
#include "Content/Screens/DrivingControls.h"
#include "Content/Screens/Notices.h"
#include "Platform/Settings.h"
#include "Race/Settings/SettingsManager.h"

using namespace Theme;

namespace {

using Setup = SettingsManager::Setup;
using Options = std::initializer_list<std::string_view>;

constexpr float PANEL_WIDTH = 900;
constexpr float CONTROL_WIDTH = 560;
// The most toggles that the frame rate row gets, however many rates are offered.
constexpr size_t MOST_FRAME_RATES = 6;
// Over a pause panel, and under the controls editor.
constexpr int ORDER = Order::DIALOG + 1;

// A figure stands for itself.
std::string TextOf(std::string_view name) {
    // Only the first character decides: "40%" and "2×" are shown as they are, while "low" is
    // looked up as "settings.low". The name must not be empty, because front() needs a character.
    return std::isdigit(name.front()) ? std::string(name)
                                      : Strings::Get("settings." + std::string(name));
}

// The position of an option is its value, so reordering the list changes what a choice means. The
// name is the string key of the row's title and also the start of the toggles' names: the first
// option of "quality" is called "quality 0".
Widget<ToggleGroupIndexer> AddChoice(Object& list, std::string_view name,
                                     const std::vector<std::string_view>& options) {
    std::vector<std::string> texts(options.size());
    std::transform(options.begin(), options.end(), texts.begin(), TextOf);
    const auto row = AddSegments(AddLabeledRow(list, TextOf(name)), texts).Width(CONTROL_WIDTH);
    // Several rows have the same texts; scripts tell them apart by these names.
    for (size_t i = 0; i < options.size(); ++i)
        row->toggles[i]->GetObject().SetName(fmt::format("{} {}", name, i));
    return row;
}

// Off has index 0 and on has index 1.
Widget<ToggleGroupIndexer> AddOffOn(Object& list, std::string_view name) {
    return AddChoice(list, name, {"off", "on"});
}

Widget<Ui::Slider> AddLevel(Object& list, std::string_view name, const Ui::Slider::Range& range,
                            Formatter format) {
    const auto slider = AddSliderRow(list, TextOf(name), range, std::move(format));
    // Named by the untranslated key, so the name is the same in every language.
    slider->GetObject().SetName(std::string(name));
    return slider;
}

void FillPicture(Object& list, Setup& setup) {
    setup.quality = AddChoice(list, "quality", {"low", "medium", "high"});
    setup.resolution = AddChoice(list, "resolution", {"40%", "55%", "70%", "85%", "100%"});
    setup.aliasing = AddChoice(list, "aliasing", {"off", "2×", "4×"});
    setup.texture = AddChoice(list, "texture", {"low", "medium", "high", "full"});
    setup.detail = AddChoice(list, "detail", {"low", "medium", "high", "full"});
    // One toggle for each offered rate, up to the limit: four rates give four toggles, nine give
    // six. The texts are placeholders, and "0" begins with a digit, so TextOf does not look for a
    // string.
    setup.fps = AddChoice(
        list, "fps",
        std::vector<std::string_view>(
            std::min(SettingsManager::OfferedFrameRates().size(), MOST_FRAME_RATES), "0"));
    setup.fpsCounter =
        AddChoice(list, "counter", {"off", "counter.fps", "counter.more", "counter.all"});
}

void FillEffects(Object& list, Setup& setup) {
    setup.colorCorrection =
        AddChoice(list, "post", {"off", "post.colour", "post.lens", "post.bloom"});
    setup.motionBlur = AddOffOn(list, "blur");
    setup.smoke = AddOffOn(list, "smoke");
    setup.carDamage = AddOffOn(list, "damage");
    setup.decal = AddOffOn(list, "decals");
}

void FillControls(Object& list, Setup& setup, Object& editor) {
    // One decimal: 2 reads as 2.0.
    const auto tenths = [](float value) { return fmt::format("{:.1f}", value); };
    setup.controlMode =
        AddChoice(list, "steering", {"steering.buttons", "steering.tilt", "steering.wheel"});
    setup.airControl = AddChoice(list, "air", {"air.normal", "air.inverted"});
    setup.cameraAutoRotation = AddOffOn(list, "autoTurn");
    setup.steerSens = AddLevel(list, "steerSens", SettingsManager::STEER_SENS, tenths);
    setup.cameraSens = AddLevel(list, "cameraSens", SettingsManager::CAMERA_SENS, tenths);
    // The editor is held by reference and has to live as long as this button.
    AddButton(list, "cursor-move", TextOf("layout")).OnClick([&editor] { editor.SetActive(true); });
    AddParagraph(list, TextOf("keys")).FontSize(CAPTION_SIZE).Tint(TEXT_SECONDARY).Centered();
}

void FillSound(Object& list, Setup& setup) {
    setup.soundVolume = AddLevel(list, "volume", SettingsManager::VOLUME, AsPercent);
    setup.musicVolume = AddLevel(list, "music", SettingsManager::VOLUME, AsPercent);
}

// Returns a column for each tab, of which the chosen one shows.
std::vector<Ref<Object>> AddTabs(Object& panel, Options names) {
    std::vector<std::string> titles(names.size());
    std::transform(names.begin(), names.end(), titles.begin(), TextOf);
    // One row of segments switches between columns that all lie in the same list.
    const auto tabs = AddSegments(panel, titles);
    AddDivider(panel);
    const List list = AddList(panel);
    std::vector<Ref<Object>> pages;
    for (size_t i = 0; i < names.size(); ++i)
        pages.push_back(AddColumn(list.content, GAP));
    // The handler outlives this function, so it takes its own copy of the references. Exactly one
    // column is active for a valid index; the others are switched off.
    const auto show = [pages](int chosen) {
        for (size_t i = 0; i < pages.size(); ++i)
            pages[i]->SetActive(int(i) == chosen);
    };
    // The segments start on the first option without anyone having pressed it, so the first column
    // is shown by hand.
    show(0);
    tabs->OnValueChanged.Subscribe(*tabs, show);
    return pages;
}

// Shows the plate only while the label on it has something to say.
class PlateForText final : public Component {
public:
    explicit PlateForText(Ui::Label& text) : _text(text) {}

private:
    // Checked every frame, as the text may change at any time. Only the alpha changes and the
    // object stays active. The plate needs a Ui::Group, which BuildDebugOverlay adds just before
    // this component.
    void OnLateFrame() override {
        GetObject().Require<Ui::Group>().alpha = _text->GetText().empty() ? 0 : 1;
    }

    Ref<Ui::Label> _text;
};

} // namespace

void AddSettingsScreen(Widget<Ui::Button> opener, bool firstScene) {
    const Page page = AddPage("Settings Screen", TextOf("title"), {Backdrop::Frosted, ORDER});
    // Hidden before the rows are built, so it never appears until the opener is pressed.
    page.root.SetActive(false);
    opener.OnClick(page.root, [&root = page.root] { root.SetActive(true); });
    page.back.OnClick([&root = page.root] { root.SetActive(false); });
    if (!Input::IsTouchDevice())
        AddButton(page.header, "power", Strings::Get("ui.quit")).OnClick(AskToQuit);

    // A column stretches its children to its width; centring across it lets the panel keep its
    // 900.
    const auto panel =
        AddPanel(page.body.Across(Align::Center)).Width(PANEL_WIDTH).Flex().Spacing(1.5f * GAP);
    const auto tabs = AddTabs(panel, {"picture", "effects", "controls", "sound"});
    // Filled by the four calls below, which must all come before the move into the manager.
    Setup setup{.firstScene = firstScene};
    FillPicture(*tabs[0], setup);
    FillEffects(*tabs[1], setup);
    FillControls(*tabs[2], setup, AddControlsEditor().root);
    FillSound(*tabs[3], setup);
    // On an object of its own and not on the page, which is hidden: the manager is there from the
    // start, whether or not the settings are ever opened.
    Object::Create("SettingsManager").Add<SettingsManager>(std::move(setup));
}

void BuildDebugOverlay(Object& root) {
    // Where no screen has anything: the top bars are shorter.
    constexpr Vec2 BELOW_THE_TOP_BAR{0, -100};
    root.Add<DebugSingletone>();
    root.Add<TestBackend>(Settings::Current().testBackendLink);
    const Sheet sheet = AddScreen("Overlay", {.order = Order::TOAST, .parent = &root});
    for (const bool devOnly : {false, true}) {
        // On a plate of its own, so that it reads over whatever screen is beneath.
        const auto plate = AddPlate(sheet.content).At(Anchor::TOP, BELOW_THE_TOP_BAR);
        // Lifts the plate's usual least height of 48, so that it is no larger than its text and a
        // little padding.
        plate.MinSize(0, 0).Padding({GAP, GAP / 2});
        const auto label = AddText(plate).FontSize(devOnly ? 16 : CAPTION_SIZE);
        plate.GetObject().Add<Ui::Group>();
        plate.GetObject().Add<PlateForText>(*label);
        // Both Debuger components sit on the root, so fading a plate does not touch them.
        root.Add<Debuger>(*label, devOnly);
    }
}
