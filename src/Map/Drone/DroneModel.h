// How the other players of a room see where a spectator is.
#pragma once

#include "Engine/Multiplayer/NetView.h"
#include "Engine/Scene/Object.h"

namespace Vantor::Drone {

// On the drone. While that flies in a room, a networked model goes with it.
class DroneModel : public Component {
public:
    explicit DroneModel(std::string droneTemplate) : _droneTemplate(std::move(droneTemplate)) {}

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

    std::string _droneTemplate;
    Ref<Object> _drone;
};

// On the model. Carries its pose to the others, and leaves only its shadow to the one who looks out
// of it.
class DroneLogic : public Component, public NetObserved {
public:
    explicit DroneLogic(Object& looks) : _looks(looks) {}

    void OnSerializeView(NetStream& stream) override;

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Object> _looks;
    Ref<NetView> _view;
    Pose _received;
};

} // namespace Vantor::Drone
