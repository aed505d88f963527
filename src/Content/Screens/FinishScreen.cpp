/*
 * Builds the finish window: a shared frame with sound and braking, then the race's figures, the
 * reward and the ways out. AddFinishScreen gathers the widgets as it lays them out and passes them
 * to FinishWindow in one Setup, which is then registered with the GenerationManager. Parts that
 * depend on the kind of race start hidden, and both reward cards are built, for FinishWindow to
 * choose from.
 */
#include "Content/Screens/FinishScreen.h"

#include "Content/Screens/EconomyScreens.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioSource.h"
#include "Race/Course/GenerationManager.h"
#include "Race/Finish/BrakeOnFinish.h"
#include "Race/Finish/FinishWindow.h"
#include "Race/Hud/RaceLabels.h"
#include "Vurevo/Session/SessionManager.h"

using namespace Theme;

namespace {

// About 1,100 for the first minute of a custom map, and less for each one after.
const Rewards::MoneyCurve MONEY_CURVE{{{0, 0}, {1, 220}, {5, 900}, {15, 2100}, {30, 3000}}};

// Plays on every enabling, so each opening of the window sounds it again.
class Fanfare : public Component {
    void OnEnabled() override { Audio::PlayOneShot(Assets::Load<Sound>("Finish")); }
};

// Returns the empty heading, which the caller passes on to be filled with the figure.
Widget<Ui::Label> AddFigure(Object& row, std::string_view icon) {
    const auto card = AddCard(row).Flex().Along(Align::Center).Spacing(GAP);
    AddIcon(card, icon, 28, TEXT_SECONDARY);
    return AddHeading(card);
}

Widget<Ui::Label> AddReward(Object& card) {
    AddCaption(card, Strings::Get("finish.reward")).Flex();
    AddIcon(card, "coin", 40, MONEY);
    return AddHeading(card, {}, 56).Tint(MONEY);
}

// Hidden at first. FinishWindow receives the row as finishPanelVurevo, and the place text fills
// itself through its own component.
Widget<> AddStanding(Object& panel, Object& playersTable) {
    const auto row = AddRow(panel).Hidden();
    const auto card = AddCard(row).Flex();
    AddCaption(card, Strings::Get("finish.yourPlace")).Flex();
    AddIcon(card, "trophy", 28, MONEY);
    AddHeading(card).GetObject().Add<RacePlace::PlaceText>();
    AddButton(row, "account-multiple", Strings::Get("race.players"))
        .OnClick(playersTable, [&playersTable] { playersTable.SetActive(true); })
        .Shortcut(Key::Tab);
    return row;
}

} // namespace

FinishSheet AddFinishSheet(std::string name) {
    const Sheet sheet = AddScreen(std::move(name));
    // Hidden before Fanfare and BrakeOnFinish are added. Fanfare plays when it is enabled, so on
    // an active sheet it could sound while the scene is still being built.
    sheet.root.SetActive(false);
    sheet.root.Add<Fanfare>();
    sheet.root.Add<BrakeOnFinish>();
    const auto panel = AddPanel(sheet.content).At(Anchor::TOP, {0, -GAP}).Width(580);
    PopIn(panel);

    const auto title = AddRow(panel).Along(Align::Center);
    AddIcon(title, "flag-checkered", 56);
    AddHeading(title, Strings::Get("finish.title"), 80);
    return {sheet, panel};
}

void AddFinishScreen(GenerationManager& builder, MapGenerator& generator, const Hud& hud,
                     Object& playersTable) {
    const FinishSheet finish = AddFinishSheet("Finish Window");
    const Sheet& sheet = finish.sheet;
    const auto panel = finish.panel;

    const auto figures = AddRow(panel);
    const auto time = AddFigure(figures, "timer");
    const auto resets = AddFigure(figures, "replay");
    const auto standing = AddStanding(panel, playersTable);

    // Two cards for the same reward: a plain one, and a row that sets the money beside the offer
    // to double it. Each has a label of its own, money2 in this one and money in the other, so
    // both need the amount.
    const auto cardEmpty = AddCard(panel).Spacing(GAP);
    const auto cardAd = AddRow(panel);
    const auto doubledMoney = AddReward(AddCard(cardAd).Flex().Spacing(GAP));
    AddFinishAds(sheet.root, cardAd);

    const auto actions = AddRow(panel);
    AddButton(actions, "home", Strings::Get("finish.menu"))
        .Flex()
        .OnClick(sheet.root.Add<PauseMenu>(), &PauseMenu::Exit)
        .Shortcut(Key::Escape);
    // Takes 1.6 shares of the row against 1 for the menu button. Being hidden it leaves the row to
    // that one until FinishWindow shows it as finishPanelInfinity.
    const auto next = AddButton(actions, "skip-next", Strings::Get("finish.next"), Style::Main)
                          .Flex(1.6f)
                          .Hidden()
                          .OnClick(builder, &GenerationManager::LoadNext)
                          .Shortcut(Key::Enter);

    // Comes last, since Setup needs every widget from above. The call to AddReward inside it still
    // fills cardEmpty, which has been empty until now.
    builder.SetFinishWindow(
        sheet.root.Add<FinishWindow>(FinishWindow::Setup{.generationManager = builder,
                                                         .generator = generator,
                                                         .moneyCurve = MONEY_CURVE,
                                                         .canvasGroup = hud.group,
                                                         .finishPanelInfinity = next,
                                                         .finishPanelVurevo = standing,
                                                         .cardAd = cardAd,
                                                         .cardEmpty = cardEmpty,
                                                         .money = doubledMoney,
                                                         .money2 = AddReward(cardEmpty),
                                                         .time = time,
                                                         .resets = resets,
                                                         .resetsString = "finish.resets"}));
}
