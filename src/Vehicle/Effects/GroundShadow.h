// The dark patch under a car, which fades as its wheels leave the ground.
#pragma once

#include "Engine/Render/BlobShadow.h"

class VehicleController;

class GroundShadow : public Component {
public:
    // The patch is put on `holder`, a child of the car.
    GroundShadow(const VehicleController& car, Object& holder);

private:
    void OnLateFrame() override;

    const VehicleController& _car;
    BlobShadow& _shadow;
};
