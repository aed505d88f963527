// A colour picker: joins the ring and the square into one colour, which can also be typed.
#pragma once

#include "Engine/Ui/TextField.h"
#include "Tuning/ColorSelector/Selectors.h"

namespace ColorSelector {

class ColorSelectorController final : public Component {
public:
    ColorSelectorController(CircleSelector& circleSelector, BoxSelector& boxSelector,
                            Ui::Image& preview);

    // Raises OnColorChanged too.
    void Set(Color newColor);
    Color GetColor() const { return _color; }

    Event<Color> OnColorChanged;

private:
    void OnCreate() override;
    void OnSelectorChanged();
    void Show(Color newColor);

    Ref<CircleSelector> _circleSelector;
    Ref<BoxSelector> _boxSelector;
    Ref<Ui::Image> _image;
    Color _color;
};

// Red, green and blue as numbers, 0..255.
class ColorInput final : public Component {
public:
    ColorInput(ColorSelectorController& controller, std::array<Ref<Ui::TextField>, 3> inputs)
        : _controller(controller), _inputs(std::move(inputs)) {}

    void Set(Color color);
    void OnChange();

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Ref<ColorSelectorController> _controller;
    std::array<Ref<Ui::TextField>, 3> _inputs;
};

} // namespace ColorSelector
