/*
 * Shows a timed card for an ad unit and reports its course through the unit's events. A rewarded
 * unit that runs to its end starts a wait, kept on the frame clock for this run and as a calendar
 * time in the preferences for the next.
 */
#include "App/Ads/AdCard.h"

#include "App/Rewards/EverydayReward.h"
#include "Engine/Scene/Time.h"
#include "Platform/Prefs.h"

namespace Ads {

void AdCard::Present(AdUnit& unit) {
    // A request is dropped without any event while a card is up, or while a rewarded unit still
    // has to wait.
    if (Instance && !Instance->_screen->IsActiveSelf() && (!unit.rewarded || RewardedWait() <= 0))
        Instance->Start(Instance->Show(unit));
}

double AdCard::RewardedWait() {
    return Instance ? std::max(Instance->_rewardedReadyAt - Time::RealNow(), 0.0) : 0;
}

// A stored time that lies further ahead than a whole wait comes from a clock that was set back.
void AdCard::OnInstalled() {
    const auto readyAt = EverydayReward::ParseTime(Prefs::GetString(READY_PREF));
    if (!readyAt)
        return;
    const double left = std::chrono::duration<double>(*readyAt - Clock::Calendar()).count();
    // A time already past gives 0, so there is no wait.
    _rewardedReadyAt = Time::RealNow() + std::clamp(left, 0.0, double(REWARDED_COOLDOWN));
}

void AdCard::StartCooldown() {
    _rewardedReadyAt = Time::RealNow() + REWARDED_COOLDOWN;
    const auto wait = std::chrono::duration_cast<Clock::CalendarTime::duration>(
        std::chrono::duration<double>(REWARDED_COOLDOWN));
    Prefs::SetString(READY_PREF, EverydayReward::FormatTime(Clock::Calendar() + wait));
}

// The unit may go with its scene while the card is up.
Routine AdCard::Show(Ref<AdUnit> unit) {
    const float seconds = unit->rewarded ? REWARDED_SECONDS : INTERSTITIAL_SECONDS;
    _skipped = false;
    _screen->SetActive(true);
    unit->OnShown.Raise();
    unit->OnImpression.Raise({0.0, "house"});
    for (float shown = 0; shown < seconds && !_skipped; shown += Time::RealDelta()) {
        _progress->fillAmount = shown / seconds;
        co_await Wait::NextFrame();
    }
    _screen->SetActive(false);
    if (unit)
        unit->OnClosed.Raise();
    // The unit is tested again because a handler of OnClosed may have removed it. Skipping earns
    // nothing and starts no wait. The wait begins before the reward is announced, so handlers
    // already see it in RewardedWait.
    if (unit && unit->rewarded && !_skipped) {
        StartCooldown();
        unit->OnRewardEarned.Raise();
    }
}

} // namespace Ads
