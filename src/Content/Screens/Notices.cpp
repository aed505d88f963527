/*
 * Builds the game's message box and toast line, and asks through the message box whether to quit.
 * Each builder lays out a screen of its own under the service object it is given, then hands the
 * finished widgets to a Popup or ToastManager component on that service. AskToQuit goes through
 * Popup's static call, so whoever uses it needs no reference to the box.
 */
#include "Content/Screens/Notices.h"

#include "App/Interface/Popup.h"
#include "App/Interface/ToastManager.h"
#include "Content/Screens/Theme.h"
#include "Engine/GameLoop.h"
#include "Race/Hud/RacePause.h"

using namespace Theme;

namespace {

// Handed to Popup as its buttonPrefab. Icon and text start empty, and PopupButton gets the parts
// and both sets of colours to dress the button by its type. Flex lets the buttons of one row share
// its width.
PopupButton& AddPopupButton(Object& parent) {
    const auto button = AddButton(parent, "", "").Flex();
    return button.GetObject().Add<PopupButton>(PopupButton::Setup{
        .button = button,
        .bg = button.Part<Ui::Image>(),
        .title = button.Part<Ui::Label>(),
        .defaultColor = RAISED,
        .actionColor = ACTION,
        .alertColor = DANGER,
        .textDefaultColor = TEXT,
        .textActionColor = TEXT,
        .textAlertColor = TEXT,
    });
}

} // namespace

void BuildPopup(Object& service) {
    const Sheet sheet = AddScreen("Message box", {Backdrop::Dim, Order::POPUP, &service});
    const auto panel =
        AddPanel(sheet.content).At(Anchor::CENTER).Width(640).Padding(GAP).Spacing(0);
    PopIn(panel);
    sheet.root.Add<RacePause>(RacePause::Over::ARace);

    // The band lies inside the panel's padding, so its corners are rounder by less: 14 - 8 / 2 =
    // 10.
    const auto band = AddImage(panel, SELECTION, CORNER - GAP / 2).Height(8 * GAP);
    band->shade = 0.14f;
    const auto title = AddHeading(band).Stretch({2 * GAP, 0}).Centered().Tint(TEXT_ON_BRIGHT);

    const auto body = AddColumn(panel, MARGIN).Padding({2 * GAP, MARGIN, 2 * GAP, 2 * GAP});
    const List text = AddList(body);
    // Flex(0) takes back the Flex that every list starts with, so a short message gives a low box;
    // from a height of 440 on the text scrolls.
    text.view.Flex(0).MaxSize(Ui::UNBOUNDED, 440).Padding({2 * GAP, 0});

    service.Add<Popup>(Popup::Setup{
        .canvas = sheet.root,
        .titleBg = band,
        .title = title,
        .description = AddParagraph(text.content).Centered().MinSize(0, TARGET),
        .buttonsContent = AddRow(body),
        .buttonPrefab = AddPopupButton,
        .messageColor = SELECTION,
        .warningColor = MONEY,
        .alertColor = DANGER,
    });
}

void BuildToast(Object& service) {
    const Sheet sheet = AddScreen("Toasts", {.order = Order::TOAST, .parent = &service});
    // A positive offset raises the plate, here by 12 * 8 = 96 above the bottom of the content
    // area.
    const auto plate = AddPlate(sheet.content).At(Anchor::BOTTOM, {0, 12 * GAP});
    plate.Padding({MARGIN, 2 * GAP}).MaxSize(800, 200).Tint(RAISED);
    service.Add<ToastManager>(plate.GetObject().Add<Ui::Group>(), AddParagraph(plate).Centered());
}

void AskToQuit() {
    // The first button has no onClick, so choosing it runs nothing of the game's; only the second
    // calls GameLoop::Quit.
    Popup::AddPop({Strings::Get("ui.quit.title"),
                   Strings::Get("ui.quit.text"),
                   {{.title = Strings::Get("ui.quit.no"), .shortcut = Key::Escape},
                    {.title = Strings::Get("ui.quit.yes"),
                     .onClick = GameLoop::Quit,
                     .type = ButtonType::Alert,
                     .shortcut = Key::Enter}}});
}
