/*
 * Carries values between the car and four pairs of sliders: CheckUI reads the car, and UpgradeByUI
 * sends all eight values to the customization manager.
 */
#include "Tuning/Customizer/UICustomizator.h"

#include "Vehicle/VehicleScene.h"

void UICustomizator::CheckUI() {
    const VehicleController* car = VehicleScene::ActiveVehicle();
    // Without a car the sliders keep what they last showed.
    if (!car)
        return;
    const CustomizerValues values = CustomizerValues::Of(*car);
    _sliders.camber.Show(values.fCamber, values.rCamber);
    _sliders.suspensionDistances.Show(values.fDistance, values.rDistance);
    _sliders.suspensionDampers.Show(values.fDamp, values.rDamp);
    _sliders.suspensionSprings.Show(values.fForce, values.rForce);
}

void UICustomizator::UpgradeByUI() {
    const auto& [camber, distances, dampers, springs] = _sliders;
    // The values go in by position: camber, distance, damper, spring, with front before rear in
    // each pair.
    Upgrade({camber.front->Value(), camber.rear->Value(), distances.front->Value(),
             distances.rear->Value(), dampers.front->Value(), dampers.rear->Value(),
             springs.front->Value(), springs.rear->Value()});
}

void UICustomizator::Upgrade(const CustomizerValues& values) {
    if (CustomizationManager::Instance)
        CustomizationManager::Instance->Customizer(values);
    else
        Log::Error("The scene has no customization manager");
}
