// The shop's panels for the colours of the body, the rims and the tyre smoke.
#pragma once

#include "Tuning/ColorSelector/ColorSelectorController.h"
#include "Tuning/Shop/ChoiceBlock.h"
#include "Tuning/Shop/ShopPanel.h"
#include "Tuning/Tuners/PaintTuners.h"
#include "Tuning/Tuners/SmokePaintTuner.h"

namespace TuningShop {

using ColorSelector::ColorSelectorController;

class ColorUIElement final : public ShopPanel<PaintTuner> {
public:
    // The second picker is shown for chameleon paint alone.
    ColorUIElement(ColorSelectorController& colorSelector, ColorSelectorController& colorSelector2,
                   ChoiceBlock& paintTypes);

    // For either picker.
    void OnColorChanged(Color color);
    void ChangeType(int index);

private:
    void Open(PaintTuner& tuner) override;
    int PriceOf(const PaintTuner& tuner) const override;
    void ShowType(int index);

    Ref<ColorSelectorController> _colorSelector, _colorSelector2;
    Ref<ChoiceBlock> _paintTypes;
};

class WheelColorUIElement final : public ShopPanel<WheelPaintTuner> {
public:
    WheelColorUIElement(ColorSelectorController& colorSelector, ChoiceBlock& paintTypes);

    void OnColorChanged(Color color);
    void ChangeType(int index);

private:
    void Open(WheelPaintTuner& tuner) override;
    int PriceOf(const WheelPaintTuner& tuner) const override;

    Ref<ColorSelectorController> _colorSelector;
    Ref<ChoiceBlock> _paintTypes;
};

// The tyres smoke while it is open.
class SmokeColorUIElement final : public ShopPanel<SmokePaintTuner> {
public:
    explicit SmokeColorUIElement(ColorSelectorController& colorSelector);

    void OnColorChanged(Color color);

private:
    void Open(SmokePaintTuner& tuner) override;
    void Close(SmokePaintTuner* tuner) override;
    int PriceOf(const SmokePaintTuner&) const override;

    Ref<ColorSelectorController> _colorSelector;
};

} // namespace TuningShop
