/*
 * Builds the garage: the page for browsing and buying cars, with the shop and the customization
 * screen beside it under one hidden root. The Garage component sits on a separate "Showroom"
 * object, so hiding the root does not hide it. Buttons drive it directly or through BuyWindow,
 * whose events either leave the garage or open a popup that asks to buy. CarSheet and the price
 * tint read the state anew each frame instead of being told of changes.
 */
#include "Content/Garage/GarageScreens.h"

#include "App/Currency.h"
#include "App/CurrencyText.h"
#include "App/Interface/Popup.h"
#include "App/Vehicles.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Time.h"
#include "Engine/Ui/Canvas.h"
#include "Platform/Screen.h"
#include "Tuning/Customizer/CustomizationUI.h"
#include "Vehicle/Cameras/CameraDragArea.h"
#include "Vehicle/Cameras/ShowroomCamera.h"
#include "Vehicle/Loadout.h"
#include "Vehicle/VehicleController.h"

using namespace Theme;

namespace {

// While the garage is open: builds the hall when it is first needed, and keeps the car in the
// middle of the room that the panel leaves.
class GarageView final : public Component {
public:
    GarageView(Object& stand, ShowroomCamera& camera)
        : _stand(stand), _camera(camera.GetObject().Require<Camera>()) {}

private:
    // Of the room beside the panel, in degrees.
    static constexpr float HORIZONTAL_VIEW = 42.5f, NARROWEST_VIEW = 31;

    void OnCreate() override {
        // The hall becomes a child of this object, so it is shown and hidden with the garage. It
        // takes only the stand's position, and is moved there before it is filled, so its combined
        // meshes and its lightmap are made in the final place.
        Object::Create(
            "Hall",
            [this](Object& hall) {
                hall.SetWorldPose({_stand->Position()});
                BuildGarageHall(hall);
            },
            &GetObject());
    }

    void OnEnabled() override {
        // Taken at each showing, not once, so that OnDisabled gives back whatever the camera had
        // just before the garage opened.
        _shiftBefore = _camera->lensShift;
        _viewBefore = _camera->fieldOfView;
    }

    void OnFrame() override {
        const Vec2 screen = Screen::Size();
        // Worked out every frame, so a resized window takes effect at once. On a screen of 1920 by
        // 1080 with a panel of 560 pixels, the shift is -0.29 and the view 42.5 * 1080 / 1360 =
        // 33.75 degrees. At 2400 by 1080 the formula would give 24.9, and the lower limit of 31
        // applies.
        const float panel = (GARAGE_PANEL_WIDTH + MARGIN) * Ui::Canvas::PixelsPerUnit();
        _camera->lensShift = {-panel / screen.x, -0.1f};
        _camera->fieldOfView =
            std::max(HORIZONTAL_VIEW * screen.y / (screen.x - panel), NARROWEST_VIEW);
    }

    void OnDisabled() override {
        _camera->lensShift = _shiftBefore;
        _camera->fieldOfView = _viewBefore;
    }

    Ref<Object> _stand;
    Ref<Camera> _camera;
    Vec2 _shiftBefore;
    float _viewBefore = 0;
};

// Describes the car on the stand, and keeps the workshop to cars that the player owns.
class CarSheet final : public Component {
public:
    struct Bar {
        Ref<Ui::Image> fill;
        // Which figure of the car the bar shows. `empty` and `full` are the values of that figure
        // at the two ends of the bar.
        float Handling::*figure;
        float empty, full;
    };

    struct Setup {
        Ref<Garage> garage;
        Ref<Ui::Label> number, description;
        std::vector<Bar> bars;
        std::vector<Ref<Ui::Button>> workshop;
    };

    explicit CarSheet(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnLateFrame() override {
        const Garage& garage = *_setup.garage;
        const std::vector<std::string>& names = Vehicles::Instance().vehiclesNames;
        // The browsed index counts from zero, so the first of 12 cars reads "1 / 12". The same
        // index picks the name that forms the key of the description, such as "car." + name.
        _setup.number->SetText(fmt::format("{} / {}", garage.BrowsedIndex() + 1, names.size()));
        _setup.description->SetText(Strings::Get("car." + names[size_t(garage.BrowsedIndex())]));
        const VehicleController* car = garage.ShownCar();
        for (const Ref<Ui::Button>& button : _setup.workshop)
            button->SetInteractable(car && garage.HaveSelectedCar());
        // Without a car the number and the description are still current and the workshop buttons
        // are off, while the bars keep their last fill.
        if (!car)
            return;
        // The bars glide towards the new car's figures instead of jumping, each frame covering a
        // part of the distance that is left.
        for (const Bar& bar : _setup.bars)
            bar.fill->fillAmount =
                Lerp(bar.fill->fillAmount,
                     InverseLerp(bar.empty, bar.full, car->GetHandling().*bar.figure),
                     Damping(12, Time::RealDelta()));
    }

    Setup _setup;
};

std::vector<CarSheet::Bar> AddBars(Object& parent) {
    const auto rows = AddColumn(parent, 1.5f * GAP);
    const auto add = [&](const char* key) -> Ref<Ui::Image> {
        const auto row = AddRow(rows);
        AddCaption(row, Strings::Get(key)).Width(160);
        return AddProgressBar(row).Flex();
    };
    // The numbers are the figures for an empty and a full bar: a top speed of 49 fills (49 - 35) /
    // (70 - 35) = 0.4. A longer weight bar means a heavier car, not a better one.
    return {{add("garage.speed"), &Handling::topSpeed, 35, 70},
            {add("garage.acceleration"), &Handling::acceleration, 5, 15.5f},
            {add("garage.grip"), &Handling::grip, 1.3f, 2.6f},
            {add("garage.weight"), &Handling::mass, 200, 2400}};
}

class ShortOfMoneyTint final : public Component {
public:
    ShortOfMoneyTint(Ui::Label& price, std::function<int()> amount)
        : _price(price), _amount(std::move(amount)) {}

private:
    // The amount is asked for through a function, because both the browsed car and the player's
    // money can change while the label is on screen.
    void OnLateFrame() override { _price->color = Currency::CanAfford(_amount()) ? MONEY : DANGER; }

    Ref<Ui::Label> _price;
    std::function<int()> _amount;
};

void AskToBuy(Garage& garage) {
    const Vehicles& vehicles = Vehicles::Instance();
    const int index = garage.BrowsedIndex();
    // Runs after this function has returned, so it holds its own Ref to the garage. The coins
    // sound only if the car is owned after Take; an attempt that does not bring the car stays
    // silent.
    const auto buy = [garage = Ref(garage)] {
        garage->Take();
        if (garage->HaveSelectedCar())
            Audio::PlayOneShot(Assets::Load<Sound>("Coins"));
    };
    Popup::AddPop(
        {Strings::Format("garage.buyTitle",
                         {{"car", vehicles.vehiclesVisibleNames[size_t(index)]}}),
         Strings::Format("garage.buyText",
                         {{"price", std::to_string(vehicles.GetVehiclePrice(index))}}),
         {{Strings::Get("garage.cancel")}, {Strings::Get("garage.buy"), buy, ButtonType::Action}}});
}

} // namespace

void TintWhenShort(Ui::Label& price, std::function<int()> amount) {
    price.GetObject().Add<ShortOfMoneyTint>(price, std::move(amount));
}

Page AddGaragePage(Object& parent, std::string name, std::string title) {
    Page page = AddPage(std::move(name), std::move(title), {.parent = &parent});
    // The area covers the whole page, and is made after the header and the body. Moving it to
    // index 0 puts it behind them, so that they still get their own presses and the drag works on
    // the rest.
    Object& dragArea = AddBox(page.root, "Turntable").Stretch();
    dragArea.Add<CameraDragArea>();
    dragArea.SetSiblingIndex(0);
    AddMoneyChip(page.header)->GetObject().Add<CurrencyText>();
    // From here on `body` is the panel and no longer the page's own body, so whatever callers add
    // to it lands inside the panel.
    page.body = AddPanel(page.body.Across(Align::End)).Width(GARAGE_PANEL_WIDTH).Flex().GetRect();
    return page;
}

Object& AddGarage(Object& stand, ShowroomCamera& camera, std::function<void()> onLeave) {
    Object& root = Object::Create("Garage");
    // Hidden before GarageView is added, which puts off building the hall until the garage is
    // first shown.
    root.SetActive(false);
    root.Add<GarageView>(stand, camera);
    const Page page = AddGaragePage(root, "Cars", Strings::Get("garage.title"));
    // The shop calls this on leaving, to bring back the page that the tuning button below hides.
    auto& shop = AddShopScreen(root, camera, [&cars = page.root] { cars.SetActive(true); });
    auto& customization =
        root.Add<GarageCustomization>(page.root, AddCustomizationScreen(root, camera), camera);

    const auto browser = AddRow(page.body);
    const auto previous = AddIconButton(browser, "chevron-left").Name("Previous car");
    const auto titles = AddColumn(browser, 0).Flex();
    const auto name = AddHeading(titles, "", 56).Centered();
    const auto number = AddCaption(titles).Centered();
    const auto next = AddIconButton(browser, "chevron-right").Name("Next car");
    const auto description = AddParagraph(page.body).Centered().Height(TARGET);
    AddDivider(page.body);
    const std::vector<CarSheet::Bar> bars = AddBars(page.body);
    AddSpacer(page.body);

    const auto workshop = AddRow(page.body);
    const auto tune = AddButton(workshop, "spray", Strings::Get("garage.tuning")).Flex();
    const auto customize = AddButton(workshop, "tune", Strings::Get("garage.customize")).Flex();
    const auto deal = AddRow(page.body);
    const auto price = AddMoneyChip(deal);
    const auto take = AddButton(deal, "check", "", Style::Main).Name("Take").Flex().Height(9 * GAP);

    Object& showroom = Object::Create("Showroom");
    showroom.Add<CustomizationManager>();
    auto& garage = showroom.Add<Garage>(Garage::Setup{.showroomCamera = camera,
                                                      .carPoint = stand,
                                                      .uiController = shop,
                                                      .buyButton = take,
                                                      .buyText = take.Part<Ui::Label>(),
                                                      .buyString = Strings::Get("garage.buy"),
                                                      .takeString = Strings::Get("garage.take"),
                                                      .price = price,
                                                      .priceText = price,
                                                      .nameText = name});
    // Reads the browsed index at each call, so the tint follows the player from car to car.
    TintWhenShort(
        *price, [&garage] { return Vehicles::Instance().GetVehiclePrice(garage.BrowsedIndex()); });
    page.root.Add<CarSheet>(CarSheet::Setup{garage, number, description, bars, {tune, customize}});

    // Shared by the two ways out: choosing a car and the back button. The garage is hidden before
    // `onLeave` is called, so the callback finds it already closed.
    const auto leave = [&root, onLeave = std::move(onLeave)] {
        root.SetActive(false);
        onLeave();
    };
    auto& buyWindow = root.Add<BuyWindow>(garage);
    buyWindow.OnSelected.Subscribe(root, leave);
    // BuyWindow only raises the question. The popup's own button then calls Take on the garage,
    // without going through BuyWindow again, so buying a car does not by itself leave the garage
    // here.
    buyWindow.OnAskWindow.Subscribe(garage, [&garage] { AskToBuy(garage); });
    take.OnClick(buyWindow, &BuyWindow::Take);
    previous.OnClick(garage, &Garage::Prev).Shortcut(Key::Left);
    next.OnClick(garage, &Garage::Next).Shortcut(Key::Right);
    // Cancel is attached ahead of `leave`, so the garage can drop the browsing before its screens
    // are hidden and `onLeave` runs.
    page.back.OnClick(garage, &Garage::Cancel).OnClick(leave);
    customize.OnClick(customization, &GarageCustomization::EnableCustomization);
    // The shop's controller sits on the root of its screen, so showing its object shows the whole
    // screen.
    tune.OnClick([&cars = page.root, &shop] {
        cars.SetActive(false);
        shop.GetObject().SetActive(true);
    });
    return root;
}
