// The layout of the on-screen controls: the player can move, resize and fade each one, and every
// change is kept in the preferences.
#pragma once

#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/Slider.h"

class ControlsEditorManager;

// Restores its control's layout whenever it is enabled. Only on the editor's screen does it
// answer to clicks and drags.
class ControlElement final : public Component, public Ui::PointerHandler {
public:
    static constexpr std::string_view CONTROL_PREFIX = "Control_";

    struct Setup {
        Ref<ControlsEditorManager> manager;
        std::string idName;
        // Their position, scale and colour at this moment are what a reset goes back to.
        Ref<Ui::Rect> targetTransform;
        Ref<Ui::Graphic> targetGraphic;
        // Optional: what is drawn on the graphic, which fades along with it.
        Ref<Ui::Group> markings;
    };

    explicit ControlElement(Setup setup);

    bool IsSelected() const;
    float Scale() const { return _scale; }
    float Alpha() const { return _alpha; }
    // Repaints and saves.
    void Adjust(float scale, float alpha);

    void ResetControl();
    void SaveAll() const;
    void UpdateGraphic() const;

private:
    void OnEnabled() override;
    void OnPointerClick(const Ui::Pointer&) override;
    bool WantsDrag(const Ui::Pointer&) const override { return bool(_setup.manager); }
    void OnDrag(const Ui::Pointer& pointer) override;

    std::string KeyOf(std::string_view suffix) const;

    Setup _setup;
    float _scale = 1;
    float _alpha = 1;
    float _initialScale;
    Color _initialColor;
    Vec2 _initialPosition;
};

class ControlsEditorManager final : public Component {
public:
    // `interface` is the panel with the two sliders.
    ControlsEditorManager(Ref<Object> interface, Ui::Slider& scale, Ui::Slider& alpha);

    ControlElement* SelectedControl() const { return _selectedControl.Get(); }
    void SetSelectedControl(ControlElement* control);

    void SetScale(float scale);
    void SetAlpha(float alpha);
    // Every control below this object, shown or not.
    void ResetControls();

private:
    void OnEnabled() override;
    void RefreshSliders();

    Ref<Object> _interface;
    Ref<Ui::Slider> _scale;
    Ref<Ui::Slider> _alpha;
    Ref<ControlElement> _selectedControl;
};
