#include "Race/Finish/FinishWindow.h"

#include "App/Currency.h"
#include "App/Music/MusicManager.h"
#include "App/ProjectKeys.h"
#include "Engine/Assets/Strings.h"
#include "Platform/Prefs.h"
#include "Race/Course/GenerationManager.h"
#include "Race/Finish/MoneyCounter.h"
#include "Race/Places/RaceTimer.h"

namespace {

constexpr int32_t TOO_LITTLE_TO_DOUBLE = 10;

} // namespace

void FinishWindow::OnDisabled() {
    if (_open == this)
        _open = nullptr;
}

void FinishWindow::Finished(bool paid) {
    _setup.canvasGroup->alpha = 0;
    const Payment payment = PayOnce(paid);
    MoneyCounter::ResetTimer();
    ShowStanding();
    Show(payment);
    if (MusicToken::Instance)
        MusicToken::Instance->pause = false;
}

// A game killed after an online finish and started again comes back to it, and shows what it paid.
// The offer to double it stands only while the reward is there to double: the doubling spends it,
// and a race paid on another device left this one nothing.
FinishWindow::Payment FinishWindow::PayOnce(bool paid) {
    const std::string race = RaceTimer::RaceTimerManager::RaceName();
    _cameBack = paid;
    if (!race.empty() && Prefs::GetString(ProjectKeys::PAID_RACE_PREF) == race) {
        _cameBack = true;
        const int32_t reward = Prefs::GetInt(ProjectKeys::PAID_REWARD_PREF);
        return {reward, Prefs::GetInt(ProjectKeys::LAST_REWARD_PREF) == reward};
    }
    const int32_t reward = Settle();
    if (paid)
        return {reward, false};
    // Before the payment, which writes them all to disk.
    Prefs::SetString(ProjectKeys::PAID_RACE_PREF, race);
    Prefs::SetInt(ProjectKeys::PAID_REWARD_PREF, reward);
    Prefs::SetInt(ProjectKeys::LAST_REWARD_PREF, reward);
    Currency::AddMoney(reward);
    return {reward, true};
}

int32_t FinishWindow::Settle() {
    const Net::Properties& room = Network::RoomProperties();
    const int32_t pieces = CourseRecipe::OfRoom(room).pieces;
    const int32_t price = _setup.generator->mapObjects->pricePerElement;
    const auto players = int(Network::Players().size());

    switch (room.Get(ProjectKeys::GAME_MODE_KEY, GameMode::Procedural)) {
    case GameMode::Infinity:
        _setup.generationManager->CountNext();
        return Rewards::ForCourse(pieces, price, 1);
    case GameMode::CustomMap:
        return Rewards::ForCustomMap(_setup.moneyCurve, MoneyCounter::TimeSpent(), players);
    case GameMode::Procedural: return Rewards::ForCourse(pieces, price, players);
    default: Log::Error("HOW DID YOU GET THERE!?"); return 0;
    }
}

// After a numbered level the way on to the next; online the place, on a comeback as well.
void FinishWindow::ShowStanding() const {
    if (Network::RoomProperties().Get(ProjectKeys::GAME_MODE_KEY, GameMode::Procedural) ==
        GameMode::Infinity)
        _setup.finishPanelInfinity->SetActive(true);
    else
        _setup.finishPanelVurevo->SetActive(_setup.generationManager->vurevoMode ==
                                            VurevoMode::Vurevo);
}

void FinishWindow::Show(Payment payment) const {
    const int32_t reward = payment.reward;
    const bool offer = payment.mayDouble && reward > TOO_LITTLE_TO_DOUBLE;
    _setup.cardAd->SetActive(offer);
    _setup.cardEmpty->SetActive(!offer);
    for (const Ref<Ui::Label>& label : {_setup.money, _setup.money2})
        label->SetText(fmt::format("+{}", reward));
    _setup.time->SetText(RaceTimer::RaceTimerManager::Instance->GetTimeFormated());
    _setup.resets->SetText(fmt::format("{} {}", RaceTimer::ResetsCounter::Instance->Count(),
                                       Strings::Get(_setup.resetsString)));
}
