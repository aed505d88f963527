/*
 * Applies camber and suspension to a car and keeps its two stored records in step. Initialize
 * sends the loadout's values to the room, where UpgradeRPC puts them on the car and stores
 * nothing. Upgrade applies new values at once, and for the player's own car it also saves the
 * loadout and then the shop's record. Both ways meet in UpgradeValues, which checks the numbers
 * and holds springs and dampers to their ranges.
 */
#include "Tuning/Customizer/VehicleUpgradeCustomizerManager.h"

#include "Engine/Multiplayer/NetView.h"
#include "Tuning/Tuners/CarFindComponent.h"
#include "Tuning/Tuners/WheelbaseTuner.h"
#include "Tuning/TuningController.h"
#include "Vehicle/Customization.h"

namespace {

constexpr const char* UPGRADE_CALL = "UpgradeRPC";

} // namespace

void TakeIntoRecord(const VehicleController& car) {
    auto* tuner = CarFindComponent::FindCarComponent<WheelbaseTuner>(car.GetObject());
    auto* controller = car.GetObject().Get<TuningController>();
    if (!tuner || !controller)
        return;
    const CustomizerValues v = CustomizerValues::Of(car);
    // A copy of the whole holder, so that the fields not set below go back as they were.
    WheelbaseHolder holder = tuner->holder;
    holder.fCamb = v.fCamber, holder.rCamb = v.rCamber;
    holder.fDist = v.fDistance, holder.rDist = v.rDistance;
    holder.fDam = v.fDamp, holder.rDam = v.rDamp;
    holder.fSpr = v.fForce, holder.rSpr = v.rForce;
    tuner->Apply(holder);
    controller->Save();
}

void TakeIntoLoadout(const VehicleController& car) {
    auto* applier = car.GetObject().Get<LoadoutApplier>();
    if (!applier || !applier->IsOwn())
        return;
    // Read from the car and not from the shop's record, so what is stored is what the wheels have.
    applier->loadout.customizerValues = CustomizerValues::Of(car);
    applier->Save();
}

// The nearest applier among the parents comes first, and one on this same object is the fallback
// that must exist.
LoadoutApplier& VehicleUpgradeCustomizerManager::ModApplier() const {
    auto* applier = GetObject().GetInParents<LoadoutApplier>();
    return applier ? *applier : GetObject().Require<LoadoutApplier>();
}

void VehicleUpgradeCustomizerManager::OnCreate() {
    ModApplier().GetObject().Require<NetView>().Register(
        UPGRADE_CALL, Senders::Controller, *this, &VehicleUpgradeCustomizerManager::UpgradeRPC);
}

void VehicleUpgradeCustomizerManager::Initialize() {
    if (!ModApplier().IsOwn())
        return;
    // Outside a room the call runs here alone.
    const CustomizerValues& v = ModApplier().loadout.customizerValues;
    // The arguments must keep the order of UpgradeRPC's parameters: all are floats, so a swapped
    // pair would still compile.
    ModApplier().GetObject().Require<NetView>().Call(UPGRADE_CALL, CallTarget::AllBuffered,
                                                     v.fCamber, v.rCamber, v.fDistance, v.rDistance,
                                                     v.fDamp, v.rDamp, v.fForce, v.rForce);
}

void VehicleUpgradeCustomizerManager::Upgrade(const CustomizerValues& values) {
    UpgradeValues(values);
    ModApplier().loadout.customizerValues = values;
    if (!ModApplier().IsOwn())
        return;
    ModApplier().Save();
    // This reads the values back from the car, so it has to come after UpgradeValues has set them.
    TakeIntoRecord(ModApplier().Car());
}

void VehicleUpgradeCustomizerManager::UpgradeValues(const CustomizerValues& v) {
    // One test covers all eight: an infinity or a NaN in any term leaves the sum not finite, and
    // opposite infinities add up to NaN.
    if (!std::isfinite(v.fCamber + v.rCamber + v.fDistance + v.rDistance + v.fDamp + v.rDamp +
                       v.fForce + v.rForce)) {
        Log::Warning("Refused suspension values that are not finite");
        return;
    }
    using namespace Customization;
    // Force comes before damp here, the other way round than in CustomizerValues. A force of 5'000
    // is raised to 10'000, and one of 250'000 is cut to 100'000.
    const auto set = [&car = ModApplier().Car()](Axle axle, float camber, float distance,
                                                 float force, float damp) {
        SetCamber(car, axle, camber);
        SetSuspensionDistance(car, axle, distance);
        SetSuspensionSpring(car, axle, Spring(force));
        SetSuspensionDamper(car, axle, Damper(damp));
    };
    set(Axle::Front, v.fCamber, v.fDistance, v.fForce, v.fDamp);
    set(Axle::Rear, v.rCamber, v.rDistance, v.rForce, v.rDamp);
}

void VehicleUpgradeCustomizerManager::UpgradeRPC(float fCamber, float rCamber, float fDistance,
                                                 float rDistance, float fDamp, float rDamp,
                                                 float fForce, float rForce) {
    UpgradeValues({fCamber, rCamber, fDistance, rDistance, fDamp, rDamp, fForce, rForce});
}
