#include "Race/Car/CarNickname.h"

#include "App/NicknameMarkup.h"
#include "Engine/Multiplayer/NetView.h"

void CarNickname::OnEnabled() {
    Network::OnJoinedRoom.Subscribe(*this, &CarNickname::Initialize);
}

void CarNickname::OnDisabled() {
    Network::OnJoinedRoom.Unsubscribe(*this);
}

void CarNickname::Initialize() {
    const NetView& view = GetObject().Require<NetView>();
    if (!view.Owner() || view.IsOwner() || !_textTemplate || !Network::IsConnectedAndReady() ||
        !Network::InRoom())
        return SetEnabled(false);
    if (!std::exchange(_initialized, true))
        GetObject()
            .AddChild("Nickname", {{0, _height, 0}})
            .Add<WorldLabel>(NicknameMarkup(*view.Owner()), _textTemplate);
}
