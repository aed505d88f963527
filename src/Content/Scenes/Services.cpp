/*
 * Places the long-lived services in two steps. PlaceServices makes those that are there from the
 * start, such as the music, the scene loader and the pop-ups. PlaceStartGate makes the sign-in and
 * the gate, and holds back the session manager and the daily reward until the gate reports that it
 * has finished.
 */
#include "Content/Scenes/Services.h"

#include "App/Account/Authentication.h"
#include "App/Account/PlayTimeManager.h"
#include "App/Account/StartGate.h"
#include "App/Graphics/FrameDependentMotionBlur.h"
#include "App/Interface/DeviceChange.h"
#include "App/Music/MusicManager.h"
#include "App/Ping/PingManager.h"
#include "Content/Screens/Curtain.h"
#include "Content/Screens/EconomyScreens.h"
#include "Content/Screens/Notices.h"
#include "Content/Screens/SettingsScreen.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Ui/Button.h"
#include "Vurevo/Chat/ChatManager.h"
#include "Vurevo/Session/SessionManager.h"

namespace {

// Also makes the signals of every scene while the first is shown, the click first, so that none
// is late the first time it is heard.
class ClickSound final : public PersistentService<ClickSound> {
    void OnInstalled() override {
        for (const char* key : {"Click", "Countdown", "Go", "Checkpoint", "Finish", "Coins"})
            Audio::Prepare(Assets::Load<Sound>(key));
        // The signal belongs to the Control class and not to one control, so this single
        // subscription also covers buttons made by later scenes.
        Ui::Control::OnAnyClick.Subscribe(*this,
                                          [] { Audio::PlayOneShot(Assets::Load<Sound>("Click")); });
    }
};

} // namespace

void PlaceServices() {
    Object::Create("DeviceChange").Add<DeviceChange>();
    Object::Create("MotionBlur").Add<FrameDependentMotionBlur>();
    Object::Create("Debug", BuildDebugOverlay);
    Object::Create("Popup", BuildPopup);
    Object::Create("Toast", BuildToast);
    Object::Create("Click sound").Add<ClickSound>();

    // Maps muffling from 0 to 1 to a low-pass cutoff in hertz. It falls fastest at the start: a
    // muffling of 0.25 already brings it from 22,000 down to 4,000.
    const Curve cutoffByMuffling{{0, 22'000}, {0.25f, 4000}, {0.6f, 1200}, {1, 300}};
    Object::Create("Music").Add<MusicManager>(Assets::Load<Sound>("Music"), cutoffByMuffling);
    Object::Create("AsyncSceneLoader", BuildSceneLoader);
    Object::Create("ChatManager").Add<ChatManager>();
    Object::Create("PingManager").Add<PingManager>();
}

FinishedAuth& PlaceStartGate() {
    Object::Create("PlayTimeManager").Add<PlayTimeManager>();
    Object::Create("Authentication").Add<Authentication>();
    Object::Create("GameUpdateManager", BuildUpdateScreen);
    Object::Create("AdCard", BuildAdCard);

    auto& gate = Object::Create("Start Gate").Add<FinishedAuth>();
    // These read the player's id, the network rates and the progress once, when they start.
    gate.OnFinised.Subscribe(gate, [] {
        Object::Create("SessionManager").Add<SessionManager>();
        Object::Create("EverydayRewardManager", BuildDailyReward);
    });
    // Returned so that the caller can subscribe as well, as the intro does to learn that it may
    // leave.
    return gate;
}
