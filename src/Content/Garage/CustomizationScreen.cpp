/*
 * Builds the customization page with its two tabs, one for the suspension and one for the view,
 * and the axle sliders used in it. The suspension sliders are handed to a UICustomizator, whose
 * UpgradeByUI runs on the apply button. The rows of the view tab call CustomizationUI as they
 * change, and are filled from the camera whenever their panel is shown. CustomizationUI is built
 * from the finished list of tabs and panels, so the view panel, which needs it, is filled
 * afterwards.
 */
#include "Content/Garage/GarageScreens.h"
#include "Tuning/Customizer/CustomizationUI.h"
#include "Tuning/Customizer/UICustomizator.h"
#include "Tuning/Customizer/VehicleUpgradeCustomizerManager.h"
#include "Vehicle/Cameras/ShowroomCamera.h"

using namespace Theme;

namespace AxleSettings {

using Limits = VehicleUpgradeCustomizerManager;

// These constants are visible to other sources only through the extern declaration in
// GarageScreens.h; a const at namespace scope would otherwise stay private to this one.
const AxleSetting CAMBER{"camber", {-10, 10, 0.5f}, 1, 1};
// The multiplier changes the label and not the slider's value: 0.1 to 0.35 reads as 10 to 35.
const AxleSetting DISTANCE{"distance", {0.1f, 0.35f}, 100};
const AxleSetting DAMPER{"damper", {Limits::MIN_DAMPER, Limits::MAX_DAMPER}, 0.001f, 1};
const AxleSetting SPRING{"spring", {Limits::MIN_SPRING, Limits::MAX_SPRING}, 0.001f};
const AxleSetting OFFSET{"offset", {-0.1f, 0.1f}, 100};
const AxleSetting WIDTH{"width", {0.8f, 1.2f}, 100};
const AxleSetting RADIUS{"size", {0.9f, 1.15f}, 100};

} // namespace AxleSettings

namespace {

constexpr Color CHOSEN_CATEGORY = Color::Hex(0x168A55);

// Runs each time that its object is shown.
class WhenShown final : public Component {
public:
    explicit WhenShown(std::function<void()> action) : _action(std::move(action)) {}

private:
    void OnEnabled() override { _action(); }

    std::function<void()> _action;
};

Object& AddSuspensionPanel(Object& parent) {
    using namespace AxleSettings;
    // The sliders are made in the order of the braced list, which is both their order on the panel
    // and the order of the fields in Setup.
    Object& panel = AddColumn(parent, GAP).Name("Suspension panel").Flex();
    AddAxleHeadings(panel);
    auto& customizator = panel.Add<UICustomizator>(
        UICustomizator::Setup{AddAxleSliders(panel, CAMBER), AddAxleSliders(panel, DISTANCE),
                              AddAxleSliders(panel, DAMPER), AddAxleSliders(panel, SPRING)});
    AddSpacer(panel);
    AddButton(panel, "check", Strings::Get("garage.apply"), Style::Main)
        .OnClick(customizator, &UICustomizator::UpgradeByUI);
    return panel;
}

void FillViewPanel(Object& panel, CustomizationUI& screen, const ShowroomCamera& camera) {
    const auto turning = AddSwitchRow(panel, Strings::Get("garage.autoRotation"));
    const auto round =
        AddSliderRow(panel, Strings::Get("garage.horizontal"), {0, 360, 1}, AsNumber);
    const auto up = AddSliderRow(panel, Strings::Get("garage.vertical"), {2, 60, 1}, AsNumber);
    turning->OnChanged.Subscribe(screen, &CustomizationUI::ToggleAutoRotation);
    round->OnChanged.Subscribe(screen, &CustomizationUI::SetHorizontal);
    up->OnChanged.Subscribe(screen, &CustomizationUI::SetVertical);
    // The silent setters keep this from raising OnChanged, which would send the values straight
    // back through `screen`. The camera's angle may lie outside the slider's range, so it is
    // wrapped: 370 becomes 10, and -30 becomes 330. The camera is held by reference and must
    // outlive the panel.
    panel.Add<WhenShown>([=, &camera] {
        turning->SetOnSilently(camera.orbiting);
        round->SetValueSilently(glm::mod(camera.horizontal, 360.0f));
        up->SetValueSilently(camera.vertical);
    });
}

} // namespace

void AddAxleHeadings(Object& parent) {
    const auto row = AddRow(parent, MARGIN);
    for (const char* axle : {"garage.front", "garage.rear"})
        AddHeading(row, Strings::Get(axle), 24).Flex().Tint(SELECTION);
}

AxleSliders AddAxleSliders(Object& parent, const AxleSetting& setting) {
    const auto row = AddRow(parent, MARGIN);
    // `axle` ends in a space, so a slider is named "Front camber", while its caption comes from
    // the string "garage.camber".
    const auto add = [&](const char* axle) -> Ref<Ui::Slider> {
        const auto cell = AddColumn(row, -GAP).Flex();
        const auto texts = AddRow(cell, GAP);
        AddCaption(texts, Strings::Get(std::string("garage.") + setting.key)).Flex();
        const auto value = AddText(texts).FontSize(CAPTION_SIZE);
        const auto slider = AddSlider(cell, setting.range).Name(axle + std::string(setting.key));
        value.GetObject().Add<UISliderTextReader>(slider, value, setting.multiplier,
                                                  setting.decimals);
        return slider;
    };
    return {add("Front "), add("Rear ")};
}

Object& AddCustomizationScreen(Object& parent, ShowroomCamera& camera) {
    const Page page = AddGaragePage(parent, "Customization", Strings::Get("garage.customize"));
    // Hidden before the components are added, so that the WhenShown actions wait until the page is
    // opened.
    page.root.SetActive(false);
    const auto tabs = AddRow(page.body, GAP);
    Object& viewPanel = AddColumn(page.body).Name("View panel");
    const std::vector<CustomizationUI::Category> categories{
        {AddButton(tabs, "tune-vertical", Strings::Get("garage.suspension")).Flex(),
         AddSuspensionPanel(page.body)},
        {AddButton(tabs, "rotate-3d", Strings::Get("garage.view")).Flex(), viewPanel}};

    auto& screen = page.root.Add<CustomizationUI>(categories, CHOSEN_CATEGORY);
    FillViewPanel(viewPanel, screen, camera);
    for (const CustomizationUI::Category& category : categories) {
        // The category is copied, because the list is gone once this function returns and the
        // click comes later.
        const auto choose = [&screen, category] {
            screen.ChooseClass(category.panel.Get());
            screen.CheckButtonColors(*category.button);
        };
        category.button->OnClick.Subscribe(screen, choose);
        // The first tab is chosen again at each showing, so the page opens on the suspension
        // whatever was open before.
        if (&category == &categories.front())
            page.root.Add<WhenShown>(choose);
    }
    page.back.OnClick(screen, &CustomizationUI::DisableCustomization);
    return page.root;
}
