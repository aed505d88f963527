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

void FinishWindow::Finished() {
    _setup.canvasGroup->alpha = 0;
    const int32_t reward = Settle();
    MoneyCounter::ResetTimer();
    // Before the payment, which writes both to disk.
    Prefs::SetInt(ProjectKeys::LAST_REWARD_PREF, reward);
    Currency::AddMoney(reward);
    Show(reward);
    if (MusicToken::Instance)
        MusicToken::Instance->pause = false;
}

int32_t FinishWindow::Settle() {
    const Net::Properties& room = Network::RoomProperties();
    const int32_t pieces = CourseRecipe::OfRoom(room).pieces;
    const int32_t price = _setup.generator->mapObjects->pricePerElement;
    const auto players = int(Network::Players().size());
    const bool online = _setup.generationManager->vurevoMode == VurevoMode::Vurevo;

    switch (room.Get(ProjectKeys::GAME_MODE_KEY, GameMode::Procedural)) {
    case GameMode::Infinity:
        _setup.generationManager->CountNext();
        _setup.finishPanelInfinity->SetActive(true);
        return Rewards::ForCourse(pieces, price, 1);
    case GameMode::CustomMap:
        _setup.finishPanelVurevo->SetActive(online);
        return Rewards::ForCustomMap(_setup.moneyCurve, MoneyCounter::TimeSpent(), players);
    case GameMode::Procedural:
        _setup.finishPanelVurevo->SetActive(online);
        return Rewards::ForCourse(pieces, price, players);
    default: Log::Error("HOW DID YOU GET THERE!?"); return 0;
    }
}

void FinishWindow::Show(int32_t reward) const {
    _setup.cardAd->SetActive(reward > TOO_LITTLE_TO_DOUBLE);
    _setup.cardEmpty->SetActive(reward <= TOO_LITTLE_TO_DOUBLE);
    for (const Ref<Ui::Label>& label : {_setup.money, _setup.money2})
        label->SetText(fmt::format("+{}", reward));
    _setup.time->SetText(RaceTimer::RaceTimerManager::Instance->GetTimeFormated());
    _setup.resets->SetText(fmt::format("{} {}", RaceTimer::ResetsCounter::Instance->Count(),
                                       Strings::Get(_setup.resetsString)));
}
