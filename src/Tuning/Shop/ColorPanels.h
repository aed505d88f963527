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

// Rims show a finish by its smoothness, metal and shade alone, so they are sold only the paint
// types without a second colour, and the finish that the car came with, first.
class WheelColorUIElement final : public ShopPanel<WheelPaintTuner> {
public:
    static constexpr int STOCK = -1;

    WheelColorUIElement(ColorSelectorController& colorSelector, ChoiceBlock& paintTypes);

    // The paint types on offer, in the panel's order; STOCK for the car's own finish.
    static std::vector<int> Finishes();
    static bool IsStock(const WheelPaintHolder& rim);

    void OnColorChanged(Color color);
    // A paint type, or STOCK.
    void ChangeType(int index);

private:
    void ShowFinish(const WheelPaintHolder& rim);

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
