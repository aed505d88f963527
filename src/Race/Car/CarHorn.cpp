/*
 * Turns a held horn into repeated remote calls, and those calls into sound on each client. Horn
 * and Release run where the horn is pressed and only send; HornRPC and HornReleaseRPC move the
 * moment of silence, and OnFrame stops the source once that moment has passed. HornButton reads
 * the button and key and goes through CarHornManager to the active car.
 */
#include "Race/Car/CarHorn.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Time.h"
#include "Engine/Ui/Button.h"
#include "Vehicle/PlayerControls.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace {

constexpr const char* HORN_CALL = "HornRPC";
constexpr const char* RELEASE_CALL = "HornReleaseRPC";
// How long one press sounds at most, as it always has, and how often a held horn presses again.
constexpr double PRESS_SECONDS = 0.55;
constexpr double PRESS_AGAIN_SECONDS = 0.3;
// A tap is still heard as a toot.
constexpr double SHORTEST_SECONDS = 0.12;

} // namespace

void CarHorn::OnCreate() {
    NetView& view = GetObject().Require<NetView>();
    view.Register(HORN_CALL, Senders::Controller, *this, &CarHorn::HornRPC);
    view.Register(RELEASE_CALL, Senders::Controller, *this, &CarHorn::HornReleaseRPC);
}

void CarHorn::Horn() {
    // Pressing a horn that is already held sends nothing; OnFrame does the repeating.
    if (std::exchange(_held, true))
        return;
    _nextPress = Time::RealNow() + PRESS_AGAIN_SECONDS;
    GetObject().Require<NetView>().Call(HORN_CALL, CallTarget::All);
}

void CarHorn::Release() {
    if (std::exchange(_held, false))
        GetObject().Require<NetView>().Call(RELEASE_CALL, CallTarget::All);
}

bool CarHorn::IsSounding() const {
    return _source.IsPlaying();
}

void CarHorn::OnFrame() {
    const double now = Time::RealNow();
    if (_held && now >= _nextPress) {
        // Counted from now and not from the missed time, so a long frame is followed by one call
        // and not a burst.
        _nextPress = now + PRESS_AGAIN_SECONDS;
        GetObject().Require<NetView>().Call(HORN_CALL, CallTarget::All);
    }
    if (_source.IsPlaying() && now >= _silentAt)
        _source.Stop();
}

// A press while it sounds carries it on.
void CarHorn::HornRPC() {
    const double now = Time::RealNow();
    if (!_source.IsPlaying()) {
        _pressedAt = now;
        _source.Play();
    }
    // A held horn calls every 0.3 s, which leaves 0.25 s for a late call before the sound would
    // break off.
    _silentAt = now + PRESS_SECONDS;
}

void CarHorn::HornReleaseRPC() {
    // A release can only bring the end forward. Pressed at 10.00 and released at 10.05, the horn
    // stops at 10.12; released at 10.40, it stops at the next frame.
    _silentAt = std::min(_silentAt, std::max(Time::RealNow(), _pressedAt + SHORTEST_SECONDS));
}

namespace {

CarHorn* PlayersHorn() {
    const VehicleController* car = VehicleScene::ActiveVehicle();
    return car ? car->GetObject().Get<CarHorn>() : nullptr;
}

} // namespace

void CarHornManager::Horn() {
    if (CarHorn* horn = PlayersHorn())
        horn->Horn();
}

void CarHornManager::Release() {
    if (CarHorn* horn = PlayersHorn())
        horn->Release();
}

void HornButton::OnFrame() {
    const auto* button = GetObject().Get<Ui::Button>();
    const bool held = (button && button->IsPressed()) ||
                      (PlayerControls::readsKeys && !Input::IsTyping() && Input::IsHeld(Key::H));
    // Only a change is passed on, and the new state is stored in the same step.
    if (held == std::exchange(_held, held))
        return;
    if (held)
        CarHornManager::Horn();
    else
        CarHornManager::Release();
}

void HornButton::OnDisabled() {
    if (std::exchange(_held, false))
        CarHornManager::Release();
}
