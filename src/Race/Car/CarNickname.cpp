#include "Race/Car/CarNickname.h"

#include "App/NicknameMarkup.h"
#include "App/SceneNames.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Render/Camera.h"

namespace {

// Between these distances from the camera the label grows, so that it can still be read.
constexpr float GROWS_FROM = 14;
constexpr float GROWS_UNTIL = 70;
constexpr float GROWS_UNTIL_IN_LOBBY = 34; // where twelve names stand side by side
// Any nearer it shrinks, or the name of a car just behind would fill the screen.
constexpr float SHRINKS_WITHIN = 10;

} // namespace

void CarNickname::OnEnabled() {
    Network::OnJoinedRoom.Subscribe(*this, &CarNickname::Initialize);
}

void CarNickname::OnDisabled() {
    Network::OnJoinedRoom.Unsubscribe(*this);
}

void CarNickname::Initialize() {
    const NetView& view = GetObject().Require<NetView>();
    if (!view.Owner() || view.IsOwner() || !Network::IsConnectedAndReady() || !Network::InRoom())
        return SetEnabled(false);
    if (_nicknameText)
        return;
    _textTemplate.rich = true;
    _nicknameText = GetObject().AddChild("Nickname", {{0, _height, 0}});
    _nicknameText->Add<Ui::WorldLabel>(NicknameMarkup(*view.Owner()), _textTemplate);
}

void CarNickname::OnLateFrame() {
    const Camera* camera = Camera::Main();
    if (!camera || !_nicknameText)
        return;
    // By the camera's up and not the world's, which in a loop would stand the name on its head.
    const Pose& eye = camera->GetObject().WorldPose();
    const Vec3 away = _nicknameText->Position() - eye.position;
    _nicknameText->SetRotation(LookRotation(away, eye.Up()));
    const float until =
        Scenes::ActiveName() == SceneNames::LOBBY ? GROWS_UNTIL_IN_LOBBY : GROWS_UNTIL;
    const float distance = glm::length(away);
    _nicknameText->SetLocalScale(Vec3(std::clamp(distance, GROWS_FROM, until) / GROWS_FROM *
                                      std::clamp(distance / SHRINKS_WITHIN, 0.1f, 1.0f)));
}
