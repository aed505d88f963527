#include "Race/Car/CarNickname.h"

#include "App/NicknameMarkup.h"
#include "App/SceneNames.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"

namespace {

// Between these distances from the camera the label grows, so that it can still be read.
constexpr float GROWS_FROM = 14;
constexpr float GROWS_UNTIL = 70;
constexpr float GROWS_UNTIL_IN_LOBBY = 34; // where twelve names stand side by side
// Any nearer it shrinks, or the name of a car just behind would fill the screen.
constexpr float SHRINKS_WITHIN = 10;
} // namespace

bool IsCrowdedOut(const NamePlace& name, std::span<const NamePlace> others) {
    return std::ranges::any_of(others, [&](const NamePlace& other) {
        return other.distance < name.distance && other.box.Overlaps(name.box);
    });
}

void CarNickname::OnEnabled() {
    Network::OnJoinedRoom.Subscribe(*this, &CarNickname::Initialize);
}

void CarNickname::OnDisabled() {
    Network::OnJoinedRoom.Unsubscribe(*this);
    std::erase_if(_names,
                  [this](const auto& entry) { return !entry.first || entry.first == this; });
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
    TurnTo(*camera);
    GiveWay(PlaceOnScreen(*camera));
}

void CarNickname::TurnTo(const Camera& camera) {
    // By the camera's up and not the world's, which in a loop would stand the name on its head.
    const Pose& eye = camera.GetObject().WorldPose();
    const Vec3 away = _nicknameText->Position() - eye.position;
    _nicknameText->SetRotation(LookRotation(away, eye.Up()));
    const float until =
        Scenes::ActiveName() == SceneNames::LOBBY ? GROWS_UNTIL_IN_LOBBY : GROWS_UNTIL;
    const float distance = glm::length(away);
    _nicknameText->SetLocalScale(Vec3(std::clamp(distance, GROWS_FROM, until) / GROWS_FROM *
                                      std::clamp(distance / SHRINKS_WITHIN, 0.1f, 1.0f)));
}

// Nothing while it is behind the camera or has no text to show.
std::optional<NamePlace> CarNickname::PlaceOnScreen(const Camera& camera) const {
    const auto* renderer = _nicknameText->Get<MeshRenderer>();
    if (!renderer || !renderer->GetMesh())
        return std::nullopt;
    const Bounds& quad = renderer->GetMesh()->LocalBounds();
    Ui::Box box{Vec2(INFINITY), Vec2(-INFINITY)};
    for (const Vec2 corner : {Vec2(quad.min), Vec2(quad.max), Vec2(quad.min.x, quad.max.y),
                              Vec2(quad.max.x, quad.min.y)}) {
        const Vec3 onScreen = camera.WorldToScreen(_nicknameText->PointToWorld(Vec3(corner, 0)));
        if (onScreen.z <= 0)
            return std::nullopt;
        box = {glm::min(box.min, Vec2(onScreen)), glm::max(box.max, Vec2(onScreen))};
    }
    return NamePlace{box, glm::distance(camera.GetObject().Position(), GetObject().Position())};
}

void CarNickname::GiveWay(const std::optional<NamePlace>& place) {
    std::erase_if(_names,
                  [this](const auto& entry) { return !entry.first || entry.first == this; });
    std::vector<NamePlace> others;
    for (const auto& [name, itsPlace] : _names)
        others.push_back(itsPlace);
    if (place)
        _names.emplace_back(*this, *place);
    _nicknameText->SetActive(!place || !IsCrowdedOut(*place, others));
}
