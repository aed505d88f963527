// Stands where an ad network would: covers the screen with a card of the game's own for a few
// seconds, and tells whoever asked for it what happened. Like a network, it has a rewarded ad to
// show only some time after the last one paid; that wait is kept across runs, so that restarting
// does not shorten it.
#pragma once

#include "Core/Event.h"
#include "Engine/Scene/Service.h"
#include "Engine/Ui/Image.h"

namespace Ads {

struct Impression {
    std::optional<double> revenue; // in dollars; nothing when the network does not disclose it
    std::string network;
};

// One place's ad, and its events.
struct AdUnit : Tracked {
    explicit AdUnit(bool rewarded) : rewarded(rewarded) {}

    const bool rewarded;
    Event<> OnShown;
    Event<const Impression&> OnImpression;
    Event<> OnRewardEarned;
    Event<> OnClosed;
};

class AdCard : public PersistentService<AdCard> {
public:
    static constexpr float INTERSTITIAL_SECONDS = 3;
    static constexpr float REWARDED_SECONDS = 15;
    // After a reward, until the next rewarded ad can be shown.
    static constexpr float REWARDED_COOLDOWN = 45;
    static constexpr const char* READY_PREF = "adRewardedReady";

    AdCard(Object& screen, Ui::Image& progress) : _screen(screen), _progress(progress) {}

    // Does nothing while a card is up, before the service exists, or for a rewarded ad that is
    // not ready yet.
    static void Present(AdUnit& unit);
    // Seconds until a rewarded ad is ready; 0 when it is, or when there is no service.
    static double RewardedWait();
    // Early: nothing is earned.
    void Skip() { _skipped = true; }

private:
    void OnInstalled() override;
    Routine Show(Ref<AdUnit> unit);
    void StartCooldown();

    Ref<Object> _screen;
    Ref<Ui::Image> _progress;
    bool _skipped = false;
    double _rewardedReadyAt = 0; // on the real-time clock
};

} // namespace Ads
