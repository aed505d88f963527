/*
 * Drives the customization screen: which panel is open, which button is lit, and how the showroom
 * camera stands. The camera and the garage's side are reached through scene-wide instances, and
 * each call does nothing in a scene that lacks them.
 */
#include "Tuning/Customizer/CustomizationUI.h"

#include "Engine/Ui/Image.h"
#include "Vehicle/Cameras/ShowroomCamera.h"
#include "Vehicle/Loadout.h"

namespace {

Color& ColorOf(const Ui::Button& button) {
    return button.GetObject().Require<Ui::Image>().color;
}

} // namespace

void CustomizationUI::OnCreate() {
    // Read before any button is lit, since this one colour is what CheckButtonColors gives back to
    // all the categories. There must be at least one category, or at() throws.
    _orgButtonColor = ColorOf(*_categories.at(0).button);
}

void CustomizationUI::OnFrame() {
    const auto& manager = CustomizationManager::Instance;
    // Checked each frame, as the current vehicle can come and go while the screen is open.
    for (const Category& category : _categories)
        category.button->SetInteractable(manager && manager->CurrentVehicle());
}

void CustomizationUI::ChooseClass(Object* activeClass) {
    for (const Category& category : _categories)
        if (category.panel)
            category.panel->SetActive(category.panel == activeClass);
}

void CustomizationUI::CheckButtonColors(Ui::Button& activeButton) {
    // All are reset first, so the active one must be coloured after the loop.
    for (const Category& category : _categories)
        ColorOf(*category.button) = _orgButtonColor;
    ColorOf(activeButton) = _activeColor;
}

void CustomizationUI::ToggleAutoRotation(bool state) {
    if (ShowroomCamera::Instance)
        ShowroomCamera::Instance->orbiting = state;
}

void CustomizationUI::SetHorizontal(float value) {
    if (ShowroomCamera::Instance)
        ShowroomCamera::Instance->horizontal = value;
}

void CustomizationUI::SetVertical(float value) {
    if (ShowroomCamera::Instance)
        ShowroomCamera::Instance->vertical = value;
}

void CustomizationUI::DisableCustomization() {
    if (GarageCustomization::Instance)
        GarageCustomization::Instance->DisableCustomization();
}

GarageCustomization::GarageCustomization(Object& mainCanvas, Object& modificationCanvas,
                                         ShowroomCamera& showroomCamera)
    : _mainCanvas(mainCanvas), _modificationCanvas(modificationCanvas),
      _showroomCamera(showroomCamera) {}

void GarageCustomization::Show(bool customizing) {
    // The camera circles only in the garage view; while customizing it stays where the sliders put
    // it.
    _showroomCamera->orbiting = !customizing;
    _mainCanvas->SetActive(!customizing);
    _modificationCanvas->SetActive(customizing);
}
