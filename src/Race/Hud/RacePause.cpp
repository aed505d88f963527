#include "Race/Hud/RacePause.h"

#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Time.h"

bool RacePause::IsAlone() {
    return !Network::InRoom() || Network::IsOffline();
}

void RacePause::OnEnabled() {
    if (!IsAlone())
        return;
    _scaleBefore = Time::Scale();
    Time::SetScale(0);
}

void RacePause::OnDisabled() {
    if (const std::optional<float> scale = std::exchange(_scaleBefore, std::nullopt))
        Time::SetScale(*scale);
}
