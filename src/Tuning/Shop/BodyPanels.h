// The shop's panels for parts, wheels, glass and stickers.
#pragma once

#include "App/ProjectKeys.h"
#include "Engine/Ui/Slider.h"
#include "Tuning/Shop/ChoiceBlock.h"
#include "Tuning/Shop/ShopPanel.h"
#include "Tuning/Tuners/GlassTuner.h"
#include "Tuning/Tuners/StickersTuner.h"
#include "Tuning/Tuners/VariantTuners.h"

namespace TuningShop {

// `ItsTuner` needs Count(), Apply(index, bool) and a `holder.i` with the variant in use. The price
// is part of the type and the same for every variant.
template <class ItsTuner, int PRICE>
class VariantUIElement final : public ShopPanel<ItsTuner> {
public:
    explicit VariantUIElement(ChoiceBlock& block) : _block(block) {
        block.OnClick.Subscribe(*this, &VariantUIElement::OnChanged);
    }

    void OnChanged(int index) {
        // `this->` is required: the base class depends on a template parameter, so a bare Change
        // would not be found.
        this->Change([&](ItsTuner& tuner) {
            tuner.Apply(index, false);
            // The mark follows what the tuner holds after Apply and not the index that was
            // clicked.
            _block->SetChosen(tuner.holder.i);
        });
    }

private:
    // The count is taken from the tuner each time the panel opens, as another car may offer a
    // different number of variants.
    void Open(ItsTuner& tuner) override {
        _block->SetCount(tuner.Count());
        _block->SetChosen(tuner.holder.i);
    }
    // The tuner is not used, so it makes no difference whether there still is one.
    void Close(ItsTuner*) override { _block->SetCount(0); }
    int PriceOf(const ItsTuner&) const override { return PRICE; }

    Ref<ChoiceBlock> _block;
};

using PartUIElement = VariantUIElement<PartTuner, ProjectKeys::PART_PRICE>;
using WheelsUIElement = VariantUIElement<WheelsTuner, ProjectKeys::WHEEL_PRICE>;

class GlassUIElement final : public ShopPanel<GlassTuner> {
public:
    explicit GlassUIElement(Ui::Slider& slider) : _slider(slider) {
        slider.OnChanged.Subscribe(*this, &GlassUIElement::OnValueChanged);
    }

    void OnValueChanged(float value) {
        Change([&](GlassTuner& tuner) { tuner.Apply(value); });
    }

private:
    // Silently, so that opening the panel does not come back through OnValueChanged as a change by
    // the player.
    void Open(GlassTuner& tuner) override { _slider->SetValueSilently(tuner.Value()); }
    int PriceOf(const GlassTuner&) const override { return ProjectKeys::GLASS_PRICE; }

    Ref<Ui::Slider> _slider;
};

// It has no editor.
class StickersUIElement final : public ShopPanel<StickersTuner> {
public:
    static constexpr int PRICE = 1000;

    void OnValueChanged(std::vector<Sticker> stickers) {
        // The lambda moves `stickers` away, so it is good for a single call.
        Change([&](StickersTuner& tuner) { tuner.Apply(std::move(stickers)); });
    }

private:
    void Open(StickersTuner&) override {}
    int PriceOf(const StickersTuner&) const override { return PRICE; }
};

} // namespace TuningShop
