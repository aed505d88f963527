/*
 * Ties seven pairs of sliders, front and rear, to the car's wheelbase tuner. Open and ResetValues
 * fill the sliders from the wheels, and a slider's movement goes to OnChanged, which builds a
 * whole new WheelbaseHolder from all of them and applies it through Change.
 */
#include "Tuning/Shop/WheelbaseUIElement.h"

#include "App/ProjectKeys.h"
#include "Vehicle/VehicleController.h"

namespace TuningShop {

WheelbaseUIElement::WheelbaseUIElement(Setup sliders) : _sliders(std::move(sliders)) {
    // The names bind by position, so they have to keep the order of Setup's members.
    const auto& [camber, distances, dampers, springs, offset, width, radius] = _sliders;
    for (const AxleSliders& pair : {camber, distances, dampers, springs, offset, width, radius})
        for (const Ref<Ui::Slider>& slider : {pair.front, pair.rear})
            slider->OnChanged.Subscribe(*this, [this](float) { OnChanged(); });
}

void WheelbaseUIElement::SetValuesFromCar(const VehicleController& car) {
    // The left wheel stands for its axle; the right one is not read.
    const Wheel& front = *car.Wheels()[VehicleController::FRONT_LEFT];
    const Wheel& rear = *car.Wheels()[VehicleController::REAR_LEFT];
    _sliders.camber.Show(front.camber, rear.camber);
    _sliders.suspensionDistances.Show(front.suspension.distance, rear.suspension.distance);
    _sliders.suspensionDampers.Show(front.suspension.damper, rear.suspension.damper);
    _sliders.suspensionSprings.Show(front.suspension.spring, rear.suspension.spring);
    _sliders.offset.Show(front.offset, rear.offset);
    _sliders.width.Show(front.widthScale, rear.widthScale);
    _sliders.radius.Show(front.radiusScale, rear.radiusScale);
}

int WheelbaseUIElement::PriceOf(const WheelbaseTuner&) const {
    return ProjectKeys::WHEELBASE_PRICE;
}

void WheelbaseUIElement::OnChanged() {
    Change([this](WheelbaseTuner& tuner) {
        const auto& [camber, distances, dampers, springs, offset, width, radius] = _sliders;
        // Filled by position too: front before rear, in the order of WheelbaseHolder's fields, so
        // the third value, distances.front, becomes fDist.
        tuner.Apply(
            WheelbaseHolder{camber.front->Value(), camber.rear->Value(), distances.front->Value(),
                            distances.rear->Value(), dampers.front->Value(), dampers.rear->Value(),
                            springs.front->Value(), springs.rear->Value(), offset.front->Value(),
                            offset.rear->Value(), width.front->Value(), width.rear->Value(),
                            radius.front->Value(), radius.rear->Value()});
    });
}

void WheelbaseUIElement::ResetValues() {
    Change([this](WheelbaseTuner& tuner) {
        // The reset goes first, as the sliders are read from the wheels. Change then prices the
        // result: nothing if the holder equals the snapshot, else WHEELBASE_PRICE.
        tuner.ResetAndApply();
        SetValuesFromCar(tuner.Controller());
    });
}

} // namespace TuningShop
