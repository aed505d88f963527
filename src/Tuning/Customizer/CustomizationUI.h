// The customization screen: its categories and camera controls, and the way to it from the garage.
#pragma once

#include "Core/Color.h"
#include "Engine/Scene/Service.h"
#include "Engine/Ui/Button.h"

class ShowroomCamera;

class CustomizationUI final : public Component {
public:
    struct Category {
        Ref<Ui::Button> button; // beside its Image; enabled while there is a car to customize
        Ref<Object> panel;
    };

    explicit CustomizationUI(std::vector<Category> categories, Color activeColor = {0, 1, 0, 1})
        : _categories(std::move(categories)), _activeColor(activeColor) {}

    // Null hides them all.
    void ChooseClass(Object* activeClass);
    void CheckButtonColors(Ui::Button& activeButton);

    void ToggleAutoRotation(bool state);
    // In degrees.
    void SetHorizontal(float value);
    void SetVertical(float value);

    void DisableCustomization();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisabled() override { ChooseClass(nullptr); }

    std::vector<Category> _categories;
    Color _activeColor;
    Color _orgButtonColor;
};

class GarageCustomization final : public SceneService<GarageCustomization> {
public:
    GarageCustomization(Object& mainCanvas, Object& modificationCanvas,
                        ShowroomCamera& showroomCamera);

    void EnableCustomization() { Show(true); }
    void DisableCustomization() { Show(false); }

private:
    void Show(bool customizing);

    Ref<Object> _mainCanvas, _modificationCanvas;
    Ref<ShowroomCamera> _showroomCamera;
};
