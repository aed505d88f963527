// The places where an ad can appear: between races, or by the player's choice for money.
#pragma once

#include "App/Ads/AdCard.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"

namespace Ads {

// Keeps the game silent while its ad is up, and reports what the ad earned.
class AdPlacement : public Component {
public:
    void Present() { AdCard::Present(unit); }

    std::string placeName;
    AdUnit unit;

protected:
    AdPlacement(std::string placeName, bool rewarded)
        : placeName(std::move(placeName)), unit(rewarded) {}

    void OnCreate() override;

private:
    void OnDestroy() override { RestoreVolume(); }

    void RestoreVolume();
    void ReportRevenue(const Impression& impression);

    std::optional<float> _playersVolume; // while muted
};

class InterstitialAd : public AdPlacement {
public:
    explicit InterstitialAd(std::string placeName = "Default")
        : AdPlacement(std::move(placeName), false) {}
};

class RewardedAd : public AdPlacement {
public:
    explicit RewardedAd(std::string placeName = "Default")
        : AdPlacement(std::move(placeName), true) {}

    // Asks the player with this text, and presents the ad on a yes.
    void Offer(std::string_view askKey);

    Event<> OnReward;

private:
    void OnCreate() override;

    double _adStart = 0;
};

// Says when an interstitial is due.
class AdIntervalCounter : public Component {
public:
    // With a name, the count is kept across runs and starts at a random point.
    explicit AdIntervalCounter(std::string name = {}, int interval = 10)
        : Name(std::move(name)), interval(interval) {}

    void Count();

    std::string Name;
    int interval;
    Event<> OnAd;

private:
    int _count = 0;
};

// Offers a rewarded ad only while one is ready: until then the button is disabled and counts down
// on its label.
class RewardedAdButton : public Component {
public:
    RewardedAdButton(Ui::Button& button, Ui::Label& label)
        : _button(button), _label(label), _text(label.GetText()) {}

    // For good: its offer has been taken.
    void Withdraw();

private:
    void OnEnabled() override { OnFrame(); }
    void OnFrame() override;

    Ref<Ui::Button> _button;
    Ref<Ui::Label> _label;
    std::string _text;
    bool _withdrawn = false;
};

// Pays the last race's reward a second time.
class MoneyDoubleAd : public Component {
public:
    MoneyDoubleAd(RewardedAd& rewardedAd, Ui::Button& button)
        : rewardedAd(rewardedAd), button(button) {}

    void AskAd() { rewardedAd->Offer("ads.askDouble"); }
    void Reward();

    Ref<RewardedAd> rewardedAd;
    Ref<Ui::Button> button;
};

// Pays the sum that the remote configuration names.
class MoneyRewardAd : public Component {
public:
    void AskAd();
    void Reward();
};

} // namespace Ads
