/*
 * Builds the update screen, the ad card, the daily reward and the account dialog, and ties them to
 * the components that do the work. Each function lays out widgets first and then hands them to a
 * manager, mostly on the service, window or holder object and not on the part that gets hidden.
 * Rewarded ads follow one path: a click asks for the ad, and the ad's OnReward signal calls the
 * method that pays.
 */
#include "Content/Screens/EconomyScreens.h"

#include "App/Account/PlayerIdText.h"
#include "App/Account/RemoteConfigLoader.h"
#include "App/Account/StartGate.h"
#include "App/Ads/AdPlacements.h"
#include "App/Interface/ToastManager.h"
#include "App/Rewards/EverydayReward.h"
#include "App/Rewards/PromoCode.h"
#include "App/Tools/SmallTools.h"
#include "Map/Elements/ConstructorOnly.h"
#include "Platform/Settings.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Finish/FinishWindow.h"

using namespace Theme;
using namespace EverydayReward;

namespace {

// Over every screen of a scene, under the curtain and the popups.
constexpr int AD_ORDER = 700;
constexpr int RACES_PER_INTERSTITIAL = 10;
constexpr size_t PROMO_LENGTH = 40;

// Goes to DaysList as a callback, which is how a card gets its data. The card is a column inside a
// framed card, so the selection frame goes on the column's parent to surround the padding too.
void AddDayCard(Object& list, const RewardBlock& day) {
    const auto card = AddColumn(AddCard(list).Flex().Padding({GAP, 2 * GAP}), GAP).Flex();
    // Index 0 is the reward that comes next; it alone gets the highlighted caption and the frame.
    const bool isNext = day.index == 0;
    AddCaption(card, day.dayText).Centered().Tint(isNext ? SELECTION : TEXT_SECONDARY);
    AddIcon(card, day.icon, 56, MONEY);
    AddHeading(card, day.text).Centered();
    if (isNext)
        AddSelectionFrame(*card.GetObject().Parent());
}

Widget<> AddState(Object& parent, std::string_view icon, Color color, std::string_view key) {
    const auto row = AddRow(parent);
    AddIcon(row, icon, 32, color);
    AddText(row, Strings::Get(key)).Flex();
    return row;
}

void AddPlayerId(Object& parent) {
    const auto card = AddCard(parent);
    AddCaption(card, Strings::Get("account.id"));
    const auto id = AddText(card).Flex().AlignText(Anchor::RIGHT);
    id.GetObject().Add<PlayerIdText>();
    // The click holds a reference to the label and not its text, so it copies what the label shows
    // at that moment, which PlayerIdText may have set after this was built.
    AddIconButton(card, "content-copy", Style::Quiet).OnClick([label = Ref<Ui::Label>(*id)] {
        CopyToClipboard::CopyFromText(*label);
        ToastManager::ShowAndroidToastMessage(Strings::Get("account.copied"));
    });
}

// The component stays outside the dialog, so that closing that does not lift the lock.
void AddPromoField(Object& parent, Object& holder) {
    const auto row = AddRow(parent);
    const auto field =
        AddField(row, Strings::Get("promo.title"), PROMO_LENGTH).Flex().Name("Promo");
    auto& promo = holder.Add<PromoCode>(*field);
    // Submitting the field and pressing the button end in the same OnEntered, so a code is handled
    // alike either way.
    field->OnSubmitted.Subscribe(promo, [&promo](const std::string&) { promo.OnEntered(); });
    AddButton(row, "ticket", Strings::Get("promo.redeem"), Style::Main)
        .OnClick(promo, &PromoCode::OnEntered);
}

// Returns the dialog's root, which starts hidden. The holder above it stays active and carries the
// PromoCode component, so hiding the dialog doesn't disable that.
Object& AddAccountDialog() {
    Object& holder = Object::Create("Account");
    const Page page = AddDialog("Account Dialog", Strings::Get("account.title"), 680, &holder);
    page.root.SetActive(false);
    page.back.OnClick([&root = page.root] { root.SetActive(false); });
    // Both rows are built, and the sign-in component receives the two of them to choose between.
    Object& signedIn = AddState(page.body, "cloud-check", GOOD, "account.signedIn");
    Object& notSignedIn = AddState(page.body, "cloud-outline-off", DANGER, "account.notSignedIn");
    page.root.Add<GamesServiceSignInButton>(signedIn, notSignedIn);
    AddPlayerId(page.body);
    AddDivider(page.body);
    AddPromoField(page.body, holder);
    // With an empty link the button is left out altogether. Otherwise the click keeps its own copy
    // of the link, so a later change of the settings doesn't reach it.
    if (const std::string& link = Settings::Current().storeLink; !link.empty())
        AddButton(page.body, "web", Strings::Get("menu.store")).OnClick([link] {
            OpenURL::Open(link);
        });
    return page.root;
}

// On the finish window. Waits, so that the player first sees how the race went.
class RaceCounter : public Component {
    void OnFirstFrame() override { Start(Count()); }

    // A finish that the player comes back to after its game was killed was counted then.
    Routine Count() {
        // Real seconds, so that a slowed or paused game clock doesn't stretch the wait.
        co_await Wait::RealSeconds(1.5);
        // Where the object has no FinishWindow the race is still counted; only a window that came
        // back skips it.
        if (const auto* window = GetObject().Get<FinishWindow>(); window && window->CameBack())
            co_return;
        GetObject().Require<Ads::AdIntervalCounter>().Count();
    }
};

} // namespace

void BuildUpdateScreen(Object& service) {
    constexpr float BAR_WIDTH = 480, BAR_HEIGHT = 12;
    const Sheet sheet = AddScreen("Update", {Backdrop::Solid, AD_ORDER, &service});
    const auto column = AddColumn(sheet.content).At(Anchor::CENTER).Across(Align::Center);
    AddHeading(column, Strings::Get("update.title"), TITLE_SIZE);
    const auto track = AddImage(column, RAISED, Ui::ROUND).Size(BAR_WIDTH, BAR_HEIGHT);
    // Starts at width 0, anchored on the left, so it grows to the right. The manager gets the full
    // width, 480, along with the rect, and can turn progress into a width.
    const auto bar = AddImage(track, SELECTION, Ui::ROUND).At(Anchor::LEFT).Size(0, BAR_HEIGHT);
    service.Add<GameUpdateManager>(
        GameUpdateManager::Setup{sheet.root, AddText(column), bar.GetRect(), BAR_WIDTH});
}

void BuildAdCard(Object& service) {
    const Sheet sheet = AddScreen("Ad", {Backdrop::Solid, AD_ORDER, &service});
    // Hidden until it is needed. AdCard sits on the service and not on this root, so it stays
    // active while the card is hidden.
    sheet.root.SetActive(false);
    const auto column = AddColumn(sheet.content, 3 * GAP).At(Anchor::CENTER).Across(Align::Center);
    PopIn(column);
    const auto emblem = AddImage(column, ACTION, Ui::ROUND).Size(168, 168);
    emblem->shade = 0.25f;
    AddIcon(emblem, "road-variant", 104).At(Anchor::CENTER);
    AddHeading(column, Strings::Get("ads.headline"), 80);
    AddText(column, Strings::Get("ads.text")).Tint(TEXT_SECONDARY);
    auto& card = service.Add<Ads::AdCard>(sheet.root, *AddProgressBar(column).Width(420));
    AddButton(sheet.content, "close", Strings::Get("ads.skip"), Style::Quiet)
        .At(Anchor::TOP_LEFT)
        .OnClick(card, &Ads::AdCard::Skip)
        .Shortcut(Key::Escape);
}

void BuildDailyReward(Object& service) {
    const Page page = AddDialog("Daily Reward", Strings::Get("daily.title"), 1040, &service);
    page.root.SetActive(false);
    // Closing goes through RewardOpener, as opening from the menu does, and doesn't hide the root
    // directly.
    page.back.OnClick([] { RewardOpener::SetState(false); });
    AddCaption(page.body, Strings::Get("daily.about"));
    AddRow(page.body, GAP).GetObject().Add<DaysList>(AddDayCard);
    const auto next = AddRow(page.body).Along(Align::Center);
    AddIcon(next, "timer", 32, SELECTION);
    AddCaption(next, Strings::Get("daily.next"));
    auto& countdown = AddHeading(next).MinSize(128, 0).GetObject().Add<RealtimeTimespan>();

    auto& manager = service.Add<EverydayRewardManager>(page.root, countdown);
    // Hands over the function itself, not its result, so the manager can ask whether a finish
    // window is open at the time it matters.
    manager.holdsMessage = FinishWindow::IsOpen;
    // Tied to the manager as its subscriber. Finishing a test drive in the map constructor raises
    // the same signal, so that case is left out, or an own map would bring the daily reward.
    Checkpoints::CheckpointManager::OnFinishStatic.Subscribe(manager, [&manager] {
        if (!MapConstructor::ConstructorOnly::IsInConstructor())
            manager.TryReward();
    });
}

void AddEconomyButtons(Object& row) {
    // The amount is written into the label when the row is built. A remote value that arrives
    // later doesn't change this text.
    const auto watch =
        AddButton(row, "movie", fmt::format("+{}", RemoteConfigLoader::adReward), Style::Glass)
            .Name("Watch Ad");
    auto& reward = watch.GetObject().Add<Ads::MoneyRewardAd>();
    watch.GetObject().Add<Ads::RewardedAd>("Menu").OnReward.Subscribe(reward,
                                                                      &Ads::MoneyRewardAd::Reward);
    watch.OnClick(reward, &Ads::MoneyRewardAd::AskAd);
    watch.GetObject().Add<Ads::RewardedAdButton>(
        watch, *watch.GetObject().GetInChildren<Ui::Label>(Inactive::Include));

    AddIconButton(row, "gift", Style::Glass).Name("Daily").OnClick([] {
        RewardOpener::SetState(true);
    });
    Object& account = AddAccountDialog();
    // The account object is both the target of the click and its owner, since the dialog lives
    // outside this row.
    AddIconButton(row, "account-circle", Style::Glass).Name("Account").OnClick(account, [&account] {
        account.SetActive(true);
    });
}

// Call it with the finish window's root and the row for the offer. The components go on the
// window, so they don't depend on whether that row is shown.
void AddFinishAds(Object& window, Object& row) {
    const auto button = AddButton(row, "movie", Strings::Get("ads.double"), Style::Good);
    auto& rewarded = window.Add<Ads::RewardedAd>("Finish");
    auto& doubling = window.Add<Ads::MoneyDoubleAd>(rewarded, *button);
    button.OnClick(doubling, &Ads::MoneyDoubleAd::AskAd);
    rewarded.OnReward.Subscribe(doubling, &Ads::MoneyDoubleAd::Reward);
    // The window is already hidden when this runs, so the search for the label has to include
    // inactive objects.
    button.GetObject().Add<Ads::RewardedAdButton>(
        button, *button.GetObject().GetInChildren<Ui::Label>(Inactive::Include));

    auto& interstitial = window.Add<Ads::InterstitialAd>("Finish");
    // The counter's OnAd presents the interstitial, and RaceCounter below feeds the counter. It
    // finds it on the same object with Require, so both have to be on the window.
    window.Add<Ads::AdIntervalCounter>("Finish", RACES_PER_INTERSTITIAL)
        .OnAd.Subscribe(interstitial, &Ads::InterstitialAd::Present);
    window.Add<RaceCounter>();
}
