// Stands where an ad network would: covers the screen with a card of the game's own for a few
// seconds, and tells whoever asked for it what happened.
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
    static constexpr float REWARDED_SECONDS = 6;

    AdCard(Object& screen, Ui::Image& progress) : _screen(screen), _progress(progress) {}

    // Does nothing while a card is up, or before the service exists.
    static void Present(AdUnit& unit);
    // Early: nothing is earned.
    void Skip() { _skipped = true; }

private:
    Routine Show(Ref<AdUnit> unit);

    Ref<Object> _screen;
    Ref<Ui::Image> _progress;
    bool _skipped = false;
};

} // namespace Ads
