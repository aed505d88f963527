/*
 * Mutes the game while an ad is up and pays out for rewarded ads. The unit's events drive it:
 * shown stores the volume and silences the game, closed gives the volume back, and an earned
 * reward is passed on as OnReward if the ad has lasted long enough. The counter and the button
 * only settle when an ad may be asked for; the two money classes pay through Currency.
 */
#include "App/Ads/AdPlacements.h"

#include "App/Account/Authentication.h"
#include "App/Account/RemoteConfigLoader.h"
#include "App/Currency.h"
#include "App/Interface/Popup.h"
#include "App/Interface/ToastManager.h"
#include "App/ProjectKeys.h"
#include "Core/Random.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Scene/Time.h"
#include "Platform/Prefs.h"

namespace Ads {
namespace {

// An ad that is over sooner than this has failed to play.
constexpr double SHORTEST_AD = 0.5;
constexpr std::array CHEERS{"( $ _ $ )", "\\^o^/", "$_$", "^_^", "^^", "$$$$$"};

} // namespace

void AdPlacement::OnCreate() {
    unit.OnShown.Subscribe(*this, [this] {
        // Keeps a volume stored earlier, so that a second showing before a close does not record
        // the muted 0 as the player's own.
        _playersVolume = _playersVolume.value_or(Audio::MasterVolume());
        Audio::SetMasterVolume(0);
    });
    unit.OnClosed.Subscribe(*this, &AdPlacement::RestoreVolume);
    unit.OnImpression.Subscribe(*this, &AdPlacement::ReportRevenue);
}

void AdPlacement::RestoreVolume() {
    // The exchange empties the store, so destruction after a close finds nothing to restore and
    // leaves the volume alone.
    if (const std::optional<float> volume = std::exchange(_playersVolume, std::nullopt))
        Audio::SetMasterVolume(*volume);
}

void AdPlacement::ReportRevenue(const Impression& impression) {
    if (impression.revenue)
        Log::Info("Ad revenue: {} USD, network {}, type {}, placement {}", *impression.revenue,
                  impression.network, unit.rewarded ? "rewarded" : "interstitial", placeName);
}

void RewardedAd::OnCreate() {
    AdPlacement::OnCreate();
    unit.OnShown.Subscribe(*this, [this] { _adStart = Time::RealNow(); });
    unit.OnRewardEarned.Subscribe(*this, [this] {
        if (Time::RealNow() - _adStart > SHORTEST_AD)
            OnReward.Raise();
        else
            ToastManager::ShowAndroidToastMessage("An error occured");
    });
}

void RewardedAd::Offer(std::string_view askKey) {
    // The popup may be answered after the ad's object is gone, hence the check on the reference.
    const auto present = [ad = Ref<RewardedAd>(this)] {
        if (ad)
            ad->Present();
    };
    Popup::AddPop(
        {"?",
         Strings::Get(askKey),
         {{Strings::Get("ads.no")}, {Strings::Get("ads.yes"), present, ButtonType::Action}}});
}

void RewardedAdButton::Withdraw() {
    _withdrawn = true;
    OnFrame();
}

void RewardedAdButton::OnFrame() {
    const double wait = AdCard::RewardedWait();
    _button->SetInteractable(!_withdrawn && wait <= 0);
    // Rounded up, so that 0:00 is not shown while there is still a wait: 9.3 seconds read 0:10.
    const auto seconds = int(std::ceil(wait));
    _label->SetText(wait > 0 && !_withdrawn ? fmt::format("{}:{:02}", seconds / 60, seconds % 60)
                                            : _text);
}

void AdIntervalCounter::Count() {
    const std::string key = "adInter_" + Name;
    // The clamp covers a stored count that exceeds the present interval. At interval 10, a stored
    // 9 becomes 10, raises the ad and is stored as 0.
    if (!Name.empty())
        _count = std::clamp(Prefs::GetInt(key, Random::Range(0, interval)), 0, interval);
    if (++_count >= interval) {
        _count = 0;
        if (!ProjectKeys::IsNoAd(Authentication::PlayerId()))
            OnAd.Raise();
    }
    if (!Name.empty())
        Prefs::SetInt(key, _count);
}

void MoneyDoubleAd::Reward() {
    const int amount = std::max(Prefs::GetInt(ProjectKeys::LAST_REWARD_PREF), 0);
    // Cleared before paying, so a second call adds 0 until a new reward is stored.
    Prefs::SetInt(ProjectKeys::LAST_REWARD_PREF, 0);
    Currency::AddMoney(amount);
    const auto spend = [offer = button] {
        if (!offer)
            return;
        offer->SetInteractable(false);
        // Without this, the countdown's next frame could make the button interactable again.
        if (auto* countdown = offer->GetObject().Get<RewardedAdButton>())
            countdown->Withdraw();
    };
    Popup::AddPop({CHEERS[size_t(Random::Range(0, int(CHEERS.size())))],
                   fmt::format("+ ${}", amount),
                   {{"OK", spend}}});
}

void MoneyRewardAd::AskAd() {
    if (auto* ad = Object::Find<RewardedAd>())
        ad->Offer("ads.askMoney");
}

void MoneyRewardAd::Reward() {
    Currency::AddMoney(RemoteConfigLoader::adReward);
}

} // namespace Ads
