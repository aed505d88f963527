/*
 * Writes the wheels' stance and the suspension from one holder to the car's controller, axle by
 * axle. The controller is looked up anew on each use, by way of the car's root. The holder starts
 * from the car's own suspension values, and Apply bounds it before anything reaches the car.
 */
#include "Tuning/Tuners/WheelbaseTuner.h"

#include "Tuning/Customizer/VehicleUpgradeCustomizerManager.h"
#include "Tuning/Tuners/CarFindComponent.h"
#include "Vehicle/Customization.h"

using Customization::Axle;

namespace {

VehicleController& CarOf(const Object& object) {
    const Object* root = CarFindComponent::FindCarRoot(object);
    // Without a car root, the object itself has to carry the controller.
    return (root ? *root : object).Require<VehicleController>();
}

// Damper and spring are not bounded here: Apply passes them through the set-up screen's
// conversions, and the holder keeps the numbers as given.
void ClampHolder(WheelbaseHolder& holder) {
    // Front and rear share one range but are bounded separately: cambers of -14 and 3 become -10
    // and 3.
    const auto clamp = [](float& front, float& rear, float min, float max) {
        front = std::clamp(front, min, max);
        rear = std::clamp(rear, min, max);
    };
    clamp(holder.fCamb, holder.rCamb, -10, 10);
    clamp(holder.fDist, holder.rDist, 0.1f, 0.35f);
    clamp(holder.fOfs, holder.rOfs, -0.1f, 0.1f);
    clamp(holder.fScX, holder.rScX, 0.8f, 1.2f);
    clamp(holder.fRad, holder.rRad, 0.9f, 1.15f);
}

} // namespace

WheelbaseTuner::WheelbaseTuner(std::string visualName) : Tuner(std::move(visualName)) {}

void WheelbaseTuner::OnCreate() {
    // Replaces whatever the holder had before, as the starting values come from the car and not
    // from the template.
    holder = Defaults();
}

VehicleController& WheelbaseTuner::Controller() const {
    return CarOf(GetObject());
}

// The suspension that the car was built with, so that a record without changes drives as it did.
WheelbaseHolder WheelbaseTuner::Defaults() const {
    const Handling& handling = Controller().GetHandling();
    WheelbaseHolder defaults;
    defaults.fDist = defaults.rDist = handling.suspensionTravel;
    defaults.fDam = defaults.rDam = handling.Damper();
    defaults.fSpr = defaults.rSpr = handling.Spring();
    return defaults;
}

void WheelbaseTuner::Apply() {
    // Changes the member, not a copy, so ToJson later writes the bounded values. A record with a
    // camber of 12 therefore never equals the holder, which has 10, and is applied again on each
    // load.
    ClampHolder(holder);
    VehicleController& car = Controller();
    Customization::SetCamber(car, Axle::Front, holder.fCamb);
    Customization::SetCamber(car, Axle::Rear, holder.rCamb);
    Customization::SetWheelOffset(car, Axle::Front, holder.fOfs);
    Customization::SetWheelOffset(car, Axle::Rear, holder.rOfs);
    Customization::SetWheelWidthScale(car, Axle::Front, holder.fScX);
    Customization::SetWheelWidthScale(car, Axle::Rear, holder.rScX);
    Customization::SetWheelRadiusScale(car, Axle::Front, holder.fRad);
    Customization::SetWheelRadiusScale(car, Axle::Rear, holder.rRad);
    // As the set-up screen sets them.
    using Limits = VehicleUpgradeCustomizerManager;
    Customization::SetSuspensionDistance(car, Axle::Front, holder.fDist);
    Customization::SetSuspensionDistance(car, Axle::Rear, holder.rDist);
    Customization::SetSuspensionDamper(car, Axle::Front, Limits::Damper(holder.fDam));
    Customization::SetSuspensionDamper(car, Axle::Rear, Limits::Damper(holder.rDam));
    Customization::SetSuspensionSpring(car, Axle::Front, Limits::Spring(holder.fSpr));
    Customization::SetSuspensionSpring(car, Axle::Rear, Limits::Spring(holder.rSpr));
}
