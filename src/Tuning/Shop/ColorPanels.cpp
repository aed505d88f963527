#include "Tuning/Shop/ColorPanels.h"

#include "App/ProjectKeys.h"
#include "Tuning/Tuners/PaintType.h"

namespace TuningShop {
namespace {

const PaintType& TypeAt(int index) {
    return PaintTypeManager::Instance().At(index);
}

bool IsChame(int type) {
    return TypeAt(type).Distortion == PaintType::ColorDistortion::Chameleon;
}

void ListTypes(ChoiceBlock& block, int chosen) {
    block.SetCount(int(PaintTypeManager::Instance().Types.size()));
    block.SetChosen(PaintTypeManager::Instance().ClampIndex(chosen));
}

} // namespace

ColorUIElement::ColorUIElement(ColorSelectorController& colorSelector,
                               ColorSelectorController& colorSelector2, ChoiceBlock& paintTypes)
    : _colorSelector(colorSelector), _colorSelector2(colorSelector2), _paintTypes(paintTypes) {
    colorSelector.OnColorChanged.Subscribe(*this, &ColorUIElement::OnColorChanged);
    colorSelector2.OnColorChanged.Subscribe(*this, &ColorUIElement::OnColorChanged);
    paintTypes.OnClick.Subscribe(*this, &ColorUIElement::ChangeType);
}

void ColorUIElement::Open(PaintTuner& tuner) {
    ShowType(tuner.holder.t);
    _colorSelector->Set(tuner.GetColor());
    _colorSelector2->Set(tuner.GetColor2());
}

void ColorUIElement::ShowType(int index) {
    ListTypes(*_paintTypes, index);
    _colorSelector2->GetObject().SetActive(IsChame(index));
}

int ColorUIElement::PriceOf(const PaintTuner& tuner) const {
    return TypeAt(tuner.holder.t).Price;
}

void ColorUIElement::OnColorChanged(Color color) {
    Change([&](PaintTuner& tuner) {
        if (IsChame(tuner.holder.t))
            tuner.Apply(_colorSelector->GetColor(), _colorSelector2->GetColor(), tuner.holder.t);
        else
            tuner.Apply(color, tuner.holder.t);
    });
}

void ColorUIElement::ChangeType(int index) {
    Change([&](PaintTuner& tuner) {
        ShowType(index);
        if (IsChame(index))
            tuner.Apply(_colorSelector->GetColor(), _colorSelector2->GetColor(), index);
        else
            tuner.Apply(tuner.GetColor(), index);
    });
}

WheelColorUIElement::WheelColorUIElement(ColorSelectorController& colorSelector,
                                         ChoiceBlock& paintTypes)
    : _colorSelector(colorSelector), _paintTypes(paintTypes) {
    colorSelector.OnColorChanged.Subscribe(*this, &WheelColorUIElement::OnColorChanged);
    paintTypes.OnClick.Subscribe(*this, &WheelColorUIElement::ChangeType);
}

void WheelColorUIElement::Open(WheelPaintTuner& tuner) {
    ListTypes(*_paintTypes, tuner.holder.t);
    _colorSelector->Set(tuner.GetColor());
}

int WheelColorUIElement::PriceOf(const WheelPaintTuner& tuner) const {
    return TypeAt(tuner.holder.t).Price;
}

void WheelColorUIElement::OnColorChanged(Color color) {
    Change([&](WheelPaintTuner& tuner) {
        const WheelPaintHolder& rim = tuner.holder;
        tuner.Apply(color, rim.s, rim.m, rim.d, rim.t);
    });
}

void WheelColorUIElement::ChangeType(int index) {
    Change([&](WheelPaintTuner& tuner) {
        ListTypes(*_paintTypes, index);
        const PaintType& type = TypeAt(index);
        tuner.Apply(tuner.GetColor(), type.Smoothness, type.Metallic, type.Darken, index);
    });
}

SmokeColorUIElement::SmokeColorUIElement(ColorSelectorController& colorSelector)
    : _colorSelector(colorSelector) {
    colorSelector.OnColorChanged.Subscribe(*this, &SmokeColorUIElement::OnColorChanged);
}

void SmokeColorUIElement::Open(SmokePaintTuner& tuner) {
    tuner.SetDemo(true);
    _colorSelector->Set(tuner.GetColor());
}

void SmokeColorUIElement::Close(SmokePaintTuner* tuner) {
    if (tuner)
        tuner->SetDemo(false);
}

int SmokeColorUIElement::PriceOf(const SmokePaintTuner&) const {
    return ProjectKeys::WHEEL_SMOKE_PRICE;
}

void SmokeColorUIElement::OnColorChanged(Color color) {
    Change([&](SmokePaintTuner& tuner) { tuner.Apply(color); });
}

} // namespace TuningShop
