#include "App/Ads/AdCard.h"

#include "Engine/Scene/Time.h"

namespace Ads {

void AdCard::Present(AdUnit& unit) {
    if (Instance && !Instance->_screen->IsActiveSelf())
        Instance->Start(Instance->Show(unit));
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
    if (unit && unit->rewarded && !_skipped)
        unit->OnRewardEarned.Raise();
}

} // namespace Ads
