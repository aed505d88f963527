/*
 * Builds the garage's tuning screen: a grid of tuner tiles, a stack of hidden panels that edit one
 * kind of tuner apiece, and a bill with the total, cancel and buy. AddShopScreen lays these out
 * and hands them to one UIController, which the buttons call and whose OnShown and OnBought events
 * drive the title, the camera and the sound. The helpers are of two main sorts: tile builders,
 * passed on as prefabs, and panel builders, which make a window and return the TunerUIElement that
 * they put on it. The page starts inactive, so the caller has to switch it on.
 */
#include "App/Tools/RoomFacts.h"
#include "Content/Garage/ColorPicker.h"
#include "Content/Garage/GarageScreens.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/Audio.h"
#include "Tuning/Shop/BodyPanels.h"
#include "Tuning/Shop/ColorPanels.h"
#include "Tuning/Shop/WheelbaseUIElement.h"
#include "Tuning/Tuners/PaintType.h"
#include "Vehicle/Cameras/ShowroomCamera.h"

using namespace Theme;
using namespace TuningShop;

namespace {

using Choice = ChoiceBlock::Choice;

// By the tuner's class.
const std::map<std::string, const char*> TUNER_SPRITES{
    {PaintTuner::TYPE, "format-paint"}, {WheelPaintTuner::TYPE, "brush"},
    {SmokePaintTuner::TYPE, "cloud"},   {GlassTuner::TYPE, "brightness-6"},
    {PartTuner::TYPE, "wrench"},        {WheelsTuner::TYPE, "bullseye"},
    {StickersTuner::TYPE, "sticker"},   {WheelbaseTuner::TYPE, "arrow-expand-all"}};

// From where a tuner's work is seen best: degrees round from behind the car, and degrees up.
const std::map<std::string, Vec2> VIEWS{
    {"MainWheel", {245, 6}},       {"RimPaint", {245, 6}},       {"WBase", {200, 4}},
    {"FrontBumperPart", {205, 8}}, {"RearBumperPart", {-28, 7}}, {"BonnetPart", {215, 22}},
    {"SpoilerPart", {-42, 16}},    {"MainGlass", {240, 12}},     {"MSmk", {-55, 10}}};

// Stickers cannot be made here, so a car without any has nothing to show under their button.
bool HasNothingToShow(const ITuner& tuner) {
    // The cast gives null for other kinds of tuner, so the answer is false for them and no holder
    // is looked at.
    const auto* stickers = dynamic_cast<const StickersTuner*>(&tuner);
    return stickers && stickers->holder.v->empty();
}

// The prefab that TunerPanel is given in AddShopScreen. It has to return a button, so a tuner with
// nothing to show still gets a tile, which is merely inactive.
Ui::Button& AddTunerBlock(Object& parent, const ITuner& tuner) {
    const auto tile = AddTile(parent);
    tile.GetObject().SetActive(!HasNothingToShow(tuner));
    // A type missing from TUNER_SPRITES is no error: its tile just has the name and no icon.
    if (const auto sprite = TUNER_SPRITES.find(tuner.Type()); sprite != TUNER_SPRITES.end())
        AddIcon(tile, sprite->second, 36, SELECTION);
    AddText(tile, tuner.VisualName()).FontSize(CAPTION_SIZE).Wrap().Centered().Width(132);
    return tile;
}

// Returns the label of the amount, not the row, so that a caller can attach something to the
// number, as AddWheelsPanel does.
Widget<Ui::Label> AddPriceLine(Object& parent, int price) {
    const auto row = AddRow(parent, GAP);
    AddCaption(row, Strings::Get("garage.changeCosts")).Flex();
    return AddText(row, std::to_string(price)).Tint(MONEY);
}

// The height is that of one cell, not of the grid. The prefab takes a parent and an index and
// returns a Choice, as AddPaintType does.
ChoiceBlock& AddChoices(Object& parent, int columns, float height, ChoiceBlock::Prefab prefab) {
    return AddGrid(parent, {.cell = {Ui::FIT, height}, .columns = columns}, GAP)
        .GetObject()
        .Add<ChoiceBlock>(std::move(prefab));
}

// The index is a position in PaintTypeManager. AddPaintPanel's tiles use it as it comes, while
// AddRimFinish first turns its own index into a paint type.
Choice AddPaintType(Object& parent, int index) {
    const PaintType& type = PaintTypeManager::Instance().At(index);
    const auto tile = AddTile(parent).Spacing(0);
    AddText(tile, Strings::Get(type.visualName)).FontSize(CAPTION_SIZE);
    AddCaption(tile, std::to_string(type.Price)).Tint(MONEY);
    return {tile, AddSelectionFrame(tile)};
}

// Parts are counted from 0 but shown from 1. The grade stops at the last entry of GRADES: index 0
// is stock, 1 is sport, and 2 or more is wild, so index 4 reads "5" with the wild caption.
Choice AddPartChoice(Object& parent, int index) {
    constexpr const char* GRADES[] = {"garage.stockPart", "garage.sportPart", "garage.wildPart"};
    const auto tile = AddTile(parent).Name(fmt::format("Part {}", index + 1));
    AddHeading(tile, std::to_string(index + 1), 64);
    AddCaption(tile, Strings::Get(GRADES[std::min(index, 2)]));
    return {tile, AddSelectionFrame(tile)};
}

Choice AddWheelChoice(Object& parent, int index) {
    const auto tile = AddTile(parent).Name(fmt::format("Wheel {}", index + 1));
    AddCaption(tile, std::to_string(index + 1)).At(Anchor::TOP_LEFT, {10, -6});
    const auto picture = AddPicture(tile).At(Anchor::BOTTOM, {0, GAP}).Size(100, 100);
    // The picture gets no sprite here; the two are handed over side by side in the Choice. The
    // index must lie within wheelSprites.
    return {tile, AddSelectionFrame(tile), picture,
            WheelsContainer::Instance().wheelSprites.at(size_t(index))};
}

// The window stretches over its parent, so all the panels occupy the same place and must start
// hidden. It is a column: whatever a panel builder adds first stands highest.
Object& AddTunerWindow(Object& parent, std::string name) {
    return AddColumn(parent).Name(std::move(name)).Stretch().Hidden();
}

Widget<> AddPickerRow(Object& window) {
    return AddRow(window).Along(Align::Center).Flex();
}

TunerUIElement& AddPaintPanel(Object& parent) {
    Object& window = AddTunerWindow(parent, "Paint panel");
    const auto pickers = AddPickerRow(window);
    // The second is for chameleon paint.
    const auto first = AddColorPicker(pickers, "Paint", Strings::Get("garage.colour"));
    const auto second = AddColorPicker(pickers, "Second paint", Strings::Get("garage.atAnAngle"));
    // The grid is added to the window while this argument is evaluated. The picker row already
    // exists by then, so the choices come below it.
    return window.Add<ColorUIElement>(first, second, AddChoices(window, 3, 68, AddPaintType));
}

// The index counts through Finishes(), whose values are paint types or STOCK. STOCK has to be
// caught before AddPaintType, which would look it up in PaintTypeManager; it gets a tile of its
// own with a price of 0.
Choice AddRimFinish(Object& parent, int index) {
    const int type = WheelColorUIElement::Finishes().at(size_t(index));
    if (type != WheelColorUIElement::STOCK)
        return AddPaintType(parent, type);
    const auto tile = AddTile(parent).Spacing(0);
    AddText(tile, Strings::Get("paint.stock")).FontSize(CAPTION_SIZE);
    AddCaption(tile, "0").Tint(MONEY);
    return {tile, AddSelectionFrame(tile)};
}

TunerUIElement& AddRimPanel(Object& parent) {
    Object& window = AddTunerWindow(parent, "Rim panel");
    // The picker is made in a statement of its own because the order of two function arguments is
    // not fixed, and the grid has to come after it in the column.
    const auto picker = AddColorPicker(AddPickerRow(window), "Rim");
    return window.Add<WheelColorUIElement>(picker, AddChoices(window, 3, 68, AddRimFinish));
}

TunerUIElement& AddSmokePanel(Object& parent) {
    Object& window = AddTunerWindow(parent, "Smoke panel");
    AddPriceLine(window, ProjectKeys::WHEEL_SMOKE_PRICE);
    return window.Add<SmokeColorUIElement>(AddColorPicker(AddPickerRow(window), "Smoke"));
}

TunerUIElement& AddGlassPanel(Object& parent) {
    Object& window = AddTunerWindow(parent, "Glass panel");
    AddPriceLine(window, ProjectKeys::GLASS_PRICE);
    const auto slider = AddSliderRow(window, Strings::Get("garage.darkness"), {0, 1, 0.05f});
    slider->GetObject().SetName("Tint");
    return window.Add<GlassUIElement>(slider);
}

TunerUIElement& AddPartPanel(Object& parent) {
    Object& window = AddTunerWindow(parent, "Part panel");
    AddPriceLine(window, ProjectKeys::PART_PRICE);
    return window.Add<PartUIElement>(AddChoices(window, 3, 160, AddPartChoice));
}

TunerUIElement& AddWheelsPanel(Object& parent) {
    Object& window = AddTunerWindow(parent, "Wheels panel");
    // The amount starts at 0 instead of at a fixed price as in the other panels, and its label
    // carries a WheelPriceText.
    AddPriceLine(window, 0).GetObject().Add<WheelPriceText>();
    return window.Add<WheelsUIElement>(AddChoices(window, 4, 128, AddWheelChoice));
}

TunerUIElement& AddStickersPanel(Object& parent) {
    Object& window = AddTunerWindow(parent, "Stickers panel");
    AddParagraph(window, Strings::Get("garage.noStickerEditor"));
    return window.Add<StickersUIElement>();
}

TunerUIElement& AddWheelbasePanel(Object& parent) {
    using namespace AxleSettings;
    Object& window = AddTunerWindow(parent, "Stance panel");
    AddPriceLine(window, ProjectKeys::WHEELBASE_PRICE);
    AddAxleHeadings(window);
    // Seven pairs do not fit a small screen's height.
    Object& sliders = AddList(window, Ui::Y, GAP).content;
    // The sliders go into the list's content, so they scroll while the price, the headings and the
    // reset button stay in place.
    const auto add = [&sliders](const AxleSetting& setting) {
        return AddAxleSliders(sliders, setting);
    };
    // The braces matter: they evaluate the calls from left to right, so the sliders appear in the
    // order written, camber first and radius last. The arguments of an ordinary call would give no
    // such order.
    auto& panel = window.Add<WheelbaseUIElement>(
        WheelbaseUIElement::Setup{add(CAMBER), add(DISTANCE), add(DAMPER), add(SPRING), add(OFFSET),
                                  add(WIDTH), add(RADIUS)});
    // Added last, as it needs the panel to call, and to the window instead of the list, so it
    // stands below the sliders.
    AddButton(window, "refresh", Strings::Get("garage.reset"))
        .OnClick(panel, &WheelbaseUIElement::ResetValues);
    return panel;
}

// The car holds still with its best side to the player, or else goes on turning.
void TurnCamera(ShowroomCamera& camera, const ITuner* tuner) {
    // Views are looked up by the tuner's name, whereas TUNER_SPRITES goes by its type, so two part
    // tuners can have different views.
    const auto view = VIEWS.find(tuner ? tuner->Name() : "");
    camera.orbiting = view == VIEWS.end();
    // The angles are written just for a listed tuner: "FrontBumperPart" stops the orbit at 205
    // round and 8 up. Otherwise they are left alone, and the camera goes on from where it stands.
    if (!camera.orbiting) {
        camera.horizontal = view->second.x;
        camera.vertical = view->second.y;
    }
}

} // namespace

// Both the camera and onLeave are used long after this returns, so the camera must outlive the
// screen. onLeave is called without a test and must not be empty.
UIController& AddShopScreen(Object& parent, ShowroomCamera& camera, std::function<void()> onLeave) {
    const Page page = AddGaragePage(parent, "Shop", Strings::Get("garage.tuning"));
    page.root.SetActive(false);
    const auto windows = AddBox(page.body).Flex();
    Object& list = AddGrid(windows, {.cell = {Ui::FIT, 112}, .columns = 3}, GAP).Stretch();
    // The panels and the tile grid stretch over the same box, so one takes the other's place. The
    // controller gets them as tunersWindow and mainWindow.
    Object& panels = AddBox(windows, "Panels").Stretch();

    const auto bill = AddRow(page.body, GAP);
    const auto total = AddMoneyChip(bill).Name("Total");
    const auto cancel = AddButton(bill, "", Strings::Get("garage.cancel")).Flex();
    const auto buy = AddButton(bill, "cart", Strings::Get("garage.buy"), Style::Main).Flex();

    // The total, the buttons and both windows must exist before this, since the Setup refers to
    // them. The panels themselves are built inside it, in the order listed.
    auto& shop = page.root.Add<UIController>(UIController::Setup{
        .priceTexts = {total},
        .buyButton = buy,
        .tunerPanel = list.Add<TunerPanel>(AddTunerBlock),
        .mainWindow = list,
        .tunersWindow = panels,
        .tunersUI = {AddPaintPanel(panels), AddRimPanel(panels), AddSmokePanel(panels),
                     AddGlassPanel(panels), AddPartPanel(panels), AddWheelsPanel(panels),
                     AddStickersPanel(panels), AddWheelbasePanel(panels)}});
    // Passed as a function because the price changes while the player chooses; a number taken here
    // would stay at its first value.
    TintWhenShort(*total, [&shop] { return shop.Price(); });
    buy.OnClick(shop, &UIController::Apply);
    cancel.OnClick(shop, &UIController::Cancel);
    // A purchase that costs nothing makes no sound.
    shop.OnBought.Subscribe(shop, [](int price) {
        if (price > 0)
            Audio::PlayOneShot(Assets::Load<Sound>("Coins"));
    });
    // A null tuner means that none is open: the title goes back to the general one and the camera
    // turns again. The capture binds to the title label itself, because `page` is a local that is
    // gone when the event fires.
    shop.OnShown.Subscribe(camera, [&camera, &title = *page.title](const ITuner* tuner) {
        title.SetText(tuner ? tuner->VisualName() : Strings::Get("garage.tuning"));
        TurnCamera(camera, tuner);
    });
    // Back works in two steps. While a tuner is being edited it just closes that tuner; from the
    // list it cancels, hides the screen and then tells the caller, so onLeave finds the shop
    // already inactive.
    page.back.OnClick([&shop, onLeave = std::move(onLeave)] {
        if (shop.IsEditing())
            return shop.DisableAllTuners();
        shop.Cancel();
        shop.GetObject().SetActive(false);
        onLeave();
    });
    return shop;
}
