#include "Tuning/Shop/WheelbaseUIElement.h"

#include "App/ProjectKeys.h"
#include "Vehicle/VehicleController.h"

namespace TuningShop {

WheelbaseUIElement::WheelbaseUIElement(Setup sliders) : _sliders(std::move(sliders)) {
    for (const AxleSliders& pair : {_sliders.camber, _sliders.offset, _sliders.width})
        for (const Ref<Ui::Slider>& slider : {pair.front, pair.rear})
            slider->OnChanged.Subscribe(*this, [this](float) { OnChanged(); });
}

void WheelbaseUIElement::SetValuesFromCar(const VehicleController& car) {
    const Wheel& front = *car.Wheels()[VehicleController::FRONT_LEFT];
    const Wheel& rear = *car.Wheels()[VehicleController::REAR_LEFT];
    _sliders.camber.Show(front.camber, rear.camber);
    _sliders.offset.Show(front.offset, rear.offset);
    _sliders.width.Show(front.widthScale, rear.widthScale);
}

int WheelbaseUIElement::PriceOf(const WheelbaseTuner&) const {
    return ProjectKeys::WHEELBASE_PRICE;
}

namespace {

// Takes what the car shows from `stance`, and keeps the rest of the record.
void TakeStance(WheelbaseTuner& tuner, const WheelbaseHolder& stance) {
    WheelbaseHolder holder = tuner.holder;
    holder.fCamb = stance.fCamb, holder.rCamb = stance.rCamb;
    holder.fOfs = stance.fOfs, holder.rOfs = stance.rOfs;
    holder.fScX = stance.fScX, holder.rScX = stance.rScX;
    tuner.Apply(holder);
}

} // namespace

void WheelbaseUIElement::OnChanged() {
    Change([this](WheelbaseTuner& tuner) {
        const auto& [camber, offset, width] = _sliders;
        WheelbaseHolder stance;
        stance.fCamb = camber.front->Value(), stance.rCamb = camber.rear->Value();
        stance.fOfs = offset.front->Value(), stance.rOfs = offset.rear->Value();
        stance.fScX = width.front->Value(), stance.rScX = width.rear->Value();
        TakeStance(tuner, stance);
    });
}

void WheelbaseUIElement::ResetValues() {
    Change([this](WheelbaseTuner& tuner) {
        TakeStance(tuner, {});
        SetValuesFromCar(tuner.Controller());
    });
}

} // namespace TuningShop
