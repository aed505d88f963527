/*
 * Pays a daily reward and keeps the streak in two preferences: the time of the last payment and
 * the number of the next day. Refresh turns the stored time into the due time, which the countdown
 * label shows and RewardIfDue compares with the clock. The times are stored as text, so ParseTime
 * has to read what FormatTime writes. The list of rewards starts over when a streak outlasts it.
 */
#include "App/Rewards/EverydayReward.h"

#include "App/Currency.h"
#include "App/Interface/Popup.h"
#include "App/ProjectKeys.h"
#include "Core/Json.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Strings.h"
#include "Platform/Folders.h"
#include "Platform/Prefs.h"

#include <fmt/chrono.h>

using namespace ProjectKeys;
using namespace std::chrono;

namespace EverydayReward {
namespace {

constexpr days DUE_AFTER{1};
// Counted from the last payment: a reward taken 47 hours later continues the streak, one taken 49
// hours later starts again at day 1.
constexpr days STREAK_ENDS_AFTER{2};
using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;

std::shared_ptr<RewardsList> ReadRewards() {
    auto list = std::make_shared<RewardsList>();
    for (const Json& entry :
         Json::parse(Files::ReadText(Folders::Assets() / "daily-rewards.json").value_or("")))
        list->Rewards.push_back(
            {entry.at("amount").get<int>(), entry.at("icon").get<std::string>()});
    // ForDay takes a remainder by the list's size, so an empty list must never reach it.
    return list->Rewards.empty() ? nullptr : list;
}

// 1970 when there has been none. A time still to come was written by a clock that ran ahead, here
// or on another device of the player's: it counts as now, so that the next reward is never more
// than a day away.
Clock::CalendarTime LastRewardTime() {
    const std::string stored = Prefs::GetString(EVERYDAY_REWARD_LAST_PREF);
    const std::optional<Clock::CalendarTime> time = ParseTime(stored);
    if (!time && !stored.empty()) {
        Log::Warning("The time of the last daily reward cannot be read, and is forgotten");
        Prefs::SetString(EVERYDAY_REWARD_LAST_PREF, "");
    }
    const Clock::CalendarTime now = Clock::Calendar();
    if (time && *time > now) {
        Log::Warning("The last daily reward is dated {}, which is still to come, and counts as now",
                     stored);
        // Stored, and not just returned: otherwise each call would count from a new now, and the
        // reward would stay a day away until the clock caught up.
        Prefs::SetString(EVERYDAY_REWARD_LAST_PREF, FormatTime(now));
        return now;
    }
    return time.value_or(Clock::CalendarTime());
}

int NextDay() {
    // Stops one short of the largest int because RewardIfDue stores the day plus one.
    return std::clamp(Prefs::GetInt(EVERYDAY_INDEX_REWARD_PREF, 1), 1, INT32_MAX - 1);
}

} // namespace

void MoneyReward::GiveReward() const {
    Currency::AddMoney(Amount);
}

const RewardsList& RewardsList::Instance() {
    Assets::Shared<RewardsList>("RewardsList", ReadRewards);
    return Assets::Require<RewardsList>("RewardsList");
}

const MoneyReward& RewardsList::ForDay(int64_t day) const {
    // Days count from 1, so with seven rewards day 7 takes index 6 and day 8 wraps to index 0.
    return Rewards[size_t(day - 1) % Rewards.size()];
}

std::string FormatTime(Clock::CalendarTime time) {
    const auto whole = floor<seconds>(time);
    // The fraction is a count of 100 ns ticks padded to seven digits: half a second is written as
    // .5000000. Without the padding, 5 ticks would look like half a second.
    return fmt::format("{:%FT%T}.{:07}Z", fmt::gmtime(system_clock::to_time_t(whole)),
                       floor<Ticks>(time - whole).count());
}

std::optional<Clock::CalendarTime> ParseTime(const std::string& text) {
    // The clock counts nanoseconds, which run out in 2262.
    constexpr int FIRST_YEAR = 70, LAST_YEAR = 300; // since 1900
    std::tm parts{};
    const char* rest = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &parts);
    if (!rest || parts.tm_year < FIRST_YEAR || parts.tm_year > LAST_YEAR)
        return std::nullopt;
    int ticks = 0;
    // Reads the digits as a plain number of ticks, which is right for the seven that FormatTime
    // writes: .0000005 gives 5.
    if (std::sscanf(rest, ".%7dZ", &ticks) != 1 || ticks < 0)
        return std::nullopt;
    // The text is in UTC, hence timegm; mktime would shift the time by the device's time zone.
    return system_clock::from_time_t(timegm(&parts)) + Ticks(ticks);
}

std::string RealtimeTimespan::CurrentText() const {
    if (Clock::Calendar() >= dateTime)
        return Strings::Get("daily.playAndGet");
    // Whole hours, however many: the manager never sets it more than a day ahead.
    const int64_t left = floor<seconds>(dateTime - Clock::Calendar()).count();
    // For example, 3725 seconds show as 01:02:05.
    return fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

void EverydayRewardManager::SetState(bool state) {
    Refresh();
    _canvas->SetActive(state);
}

// With no reward so far the last time is 1970, so the day is set to 1 and the reward is due at
// once.
void EverydayRewardManager::Refresh() {
    const Clock::CalendarTime last = LastRewardTime();
    if (Clock::Calendar() - last > STREAK_ENDS_AFTER)
        Prefs::SetInt(EVERYDAY_INDEX_REWARD_PREF, 1);
    _realtimeTimespan->dateTime = last + DUE_AFTER;
}

Routine EverydayRewardManager::RewardIfDue() {
    co_await Wait::NextFrame();
    Refresh();
    if (Clock::Calendar() < _realtimeTimespan->dateTime)
        co_return;

    // Read after Refresh, which may just have put the day back to 1.
    const int day = NextDay();
    const MoneyReward& reward = RewardsList::Instance().ForDay(day);
    // Before the payment, which writes all three to disk and asks for a cloud save.
    Prefs::SetInt(EVERYDAY_INDEX_REWARD_PREF, day + 1);
    Prefs::SetString(EVERYDAY_REWARD_LAST_PREF, FormatTime(Clock::Calendar()));
    reward.GiveReward();
    // Moves the due time a day on before the wait below, so that the countdown is right while the
    // message is held back.
    Refresh();
    // The reward is already paid and recorded here, so only the message waits.
    if (holdsMessage)
        co_await Wait::Until([this] { return !holdsMessage(); });
    Popup::AddPop({Strings::Get("daily.title"),
                   Strings::Format("daily.received",
                                   {{"day", std::to_string(day)}, {"amount", reward.Text()}}),
                   {{"OK"}}});
}

void DaysList::OnEnabled() {
    const RewardsList& list = RewardsList::Instance();
    for (int index = 0; index < std::ssize(list.Rewards); ++index) {
        // The list begins with the day to be paid next. It is widened before the sum, because
        // NextDay can be close to the largest int.
        const int64_t day = int64_t(NextDay()) + index;
        const MoneyReward& reward = list.ForDay(day);
        _block(GetObject(), {index, fmt::format("{} {}", Strings::Get("daily.day"), day),
                             reward.Text(), reward.Icon});
    }
}

} // namespace EverydayReward
