// The free camera: the editor's own, and elsewhere a spectator's view.
#pragma once

#include "Core/Event.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ScreenEffects.h"
#include "Engine/Scene/Service.h"
#include "Engine/Ui/Element.h"
#include "Map/Drone/DroneController.h"

namespace Vantor::Drone {

class DroneManager : public SceneService<DroneManager> {
public:
    // The camera is on a child of the drone.
    DroneManager(DroneController& drone, Camera& virtualCamera, Object& canvas)
        : drone(drone), virtualCamera(virtualCamera), canvas(canvas) {}

    static void Enable(Vec3 startPosition);
    static void Disable() { Instance->SetState(false); }

    void SetFoV(float fov);
    void SetSpeed(float value) { drone->acceleration = value; }
    void SetTilt(float value);

    Ref<DroneController> drone;
    Ref<Camera> virtualCamera;
    Ref<Object> canvas;
    // Where the lens is heading: the zoom stick moves it, and the lens follows.
    float targetFov = 60;
    Event<bool> OnStateChanged;

private:
    void SetState(bool on);
};

// For the HUD's buttons.
struct DroneManagerState {
    // Above the player's car, or without one where the camera is.
    static void Enable();
    static void Disable() { DroneManager::Disable(); }
};

// Fades the group on its object with the drone: in for a part of the drone's HUD, out for any
// other.
class DroneCanvasState : public Component {
public:
    explicit DroneCanvasState(bool isForDrone) : _isForDrone(isForDrone) {}

private:
    void OnEnabled() override;
    void OnDisabled() override;

    bool _isForDrone;
};

// The photographer's sliders. Each takes -100..100.
class DronePost : public Component {
public:
    explicit DronePost(EffectVolume& profile) : _profile(profile) {}

    void SetExposure(float value) {
        _profile->effects.grading.exposure = value / 50 + _initial.exposure;
    }
    void SetContrast(float value) {
        _profile->effects.grading.contrast = _initial.contrast + value;
    }
    void SetSaturation(float value) { _profile->effects.grading.saturation = value; }

private:
    Ref<EffectVolume> _profile;
    ScreenEffects::Grading _initial;
};

} // namespace Vantor::Drone
