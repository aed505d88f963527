/*
 * Eases a material's emission between dim and lit by the state of the car found among the lamp's
 * parents.
 */
#include "Vehicle/Effects/Lamp.h"

#include "Engine/Scene/Time.h"
#include "Vehicle/VehicleController.h"

void Lamp::OnCreate() {
    // A copy, or lamps sharing the material would light together.
    _renderer.material = MakeMaterial(*_renderer.material);
    _renderer.material->emissionStrength = _dim;
}

void Lamp::OnFirstFrame() {
    _car = GetObject().GetInParents<VehicleController>();
    // Without a car, IsOn would have nothing to read.
    SetEnabled(bool(_car));
}

void Lamp::OnFrame() {
    _glow = MoveTowards(_glow, IsOn() ? 1 : 0, 14 * Time::Delta());
    _renderer.material->emissionStrength = Lerp(_dim, _lit, _glow);
}

bool Lamp::IsOn() const {
    switch (_kind) {
    case Kind::Head: return _car->lowBeamsOn;
    case Kind::Brake: return _car->inputs.brake > 0.1f;
    case Kind::Reverse: return _car->drivetrain.direction < 0;
    }
    return false;
}
