// The first race finished each day earns a reward, and a larger one for each day in a row.
#pragma once

#include "App/LiveLabel.h"
#include "Core/Clock.h"
#include "Engine/Scene/Service.h"

namespace EverydayReward {

struct MoneyReward {
    int Amount = 0;
    std::string Icon;

    std::string Text() const { return std::to_string(Amount); }
    void GiveReward() const;
};

struct RewardsList {
    // From assets/daily-rewards.json. Throws when that holds none.
    static const RewardsList& Instance();

    // The list repeats; days count from 1.
    const MoneyReward& ForDay(int64_t day) const;

    std::vector<MoneyReward> Rewards;
};

// "2026-03-01T18:30:00.0000000Z", as the preferences and the cloud save hold it.
std::string FormatTime(Clock::CalendarTime time);
std::optional<Clock::CalendarTime> ParseTime(const std::string& text);

// Counts down to the next reward in the label on its object.
class RealtimeTimespan : public LiveLabel {
public:
    Clock::CalendarTime dateTime;

private:
    std::string CurrentText() const override;
};

class EverydayRewardManager : public PersistentService<EverydayRewardManager> {
public:
    EverydayRewardManager(Object& canvas, RealtimeTimespan& realtimeTimespan)
        : _canvas(canvas), _realtimeTimespan(realtimeTimespan) {}

    // For a race that has just been finished.
    void TryReward() { Start(RewardIfDue()); }
    // While this holds, the message of a reward that has been paid waits: the finish window has its
    // say first.
    std::function<bool()> holdsMessage;
    // Shows or hides the screen with the coming days.
    void SetState(bool state);

private:
    void OnInstalled() override { SetState(false); }

    Routine RewardIfDue();
    void Refresh();

    Ref<Object> _canvas;
    Ref<RealtimeTimespan> _realtimeTimespan;
};

// For a button in another scene.
struct RewardOpener {
    static void SetState(bool state) { EverydayRewardManager::Instance->SetState(state); }
};

// What one card of the days list shows.
struct RewardBlock {
    int index = 0; // 0 for the next reward
    std::string dayText, text, icon;
};

// While it is shown, its object holds a card for each coming day.
class DaysList : public Component {
public:
    using CardTemplate = std::function<void(Object& list, const RewardBlock&)>;

    explicit DaysList(CardTemplate block) : _block(std::move(block)) {}

private:
    void OnEnabled() override;
    void OnDisabled() override { GetObject().DestroyChildren(); }

    CardTemplate _block;
};

} // namespace EverydayReward
