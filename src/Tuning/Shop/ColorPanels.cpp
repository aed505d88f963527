/*
 * Connects the shop's colour pickers and paint lists to the tuners for body, rims and smoke. The
 * widgets' events arrive at OnColorChanged or ChangeType, which edit the tuner through Change;
 * that does nothing without a current tuner and otherwise sends the new price to the shop. Open
 * goes the other way and fills the widgets from the tuner. Paint types are known by their index in
 * PaintTypeManager, and the rims' filtered list translates between its own positions and those
 * indices.
 */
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
    // The count goes first, since SetChosen marks only blocks that exist.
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

// The full price of the type, whatever the old one cost; so a new colour in an unchanged type is
// charged in full too.
int ColorUIElement::PriceOf(const PaintTuner& tuner) const {
    return TypeAt(tuner.holder.t).Price;
}

void ColorUIElement::OnColorChanged(Color color) {
    Change([&](PaintTuner& tuner) {
        // With two pickers the colour passed in could be either one's, so both are read afresh.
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
    paintTypes.OnClick.Subscribe(*this,
                                 [this](int choice) { ChangeType(Finishes().at(size_t(choice))); });
}

// If types 0 and 2 have no distortion and type 1 is chameleon, the list is {-1, 0, 2}, and a click
// on position 2 means type 2.
std::vector<int> WheelColorUIElement::Finishes() {
    std::vector<int> finishes{STOCK};
    const std::vector<PaintType>& types = PaintTypeManager::Instance().Types;
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].Distortion == PaintType::ColorDistortion::None)
            finishes.push_back(int(i));
    return finishes;
}

bool WheelColorUIElement::IsStock(const WheelPaintHolder& rim) {
    // A default holder is the measure. Colour and t are left out, so a recoloured stock rim still
    // counts as stock.
    const WheelPaintHolder stock;
    return rim.s == stock.s && rim.m == stock.m && rim.d == stock.d;
}

// A rim painted in a type that is no longer sold shows no choice.
void WheelColorUIElement::ShowFinish(const WheelPaintHolder& rim) {
    const std::vector<int> finishes = Finishes();
    _paintTypes->SetCount(int(finishes.size()));
    // Stock is tested first, because a stock holder's t is 0 and would otherwise be taken for
    // paint type 0. With finishes {-1, 0, 2}, a painted rim with t 2 gives position 2, and one
    // with t 1 gives -1, which marks nothing.
    const auto chosen = std::ranges::find(finishes, IsStock(rim) ? STOCK : rim.t);
    _paintTypes->SetChosen(chosen == finishes.end() ? -1 : int(chosen - finishes.begin()));
}

void WheelColorUIElement::Open(WheelPaintTuner& tuner) {
    ShowFinish(tuner.holder);
    _colorSelector->Set(tuner.GetColor());
}

// The car's own finish costs nothing; a new colour in it costs what the cheapest paint does.
int WheelColorUIElement::PriceOf(const WheelPaintTuner& tuner) const {
    if (!IsStock(tuner.holder))
        return TypeAt(tuner.holder.t).Price;
    const auto* was = std::get_if<WheelPaintHolder>(&*Was());
    // The casts leave only r, g and b to compare, so going from a bought finish back to stock in
    // the same colour is free, while 255 to 254 in one channel costs the price of type 0.
    const bool recoloured = !was || static_cast<const ColorHolder&>(*was) !=
                                        static_cast<const ColorHolder&>(tuner.holder);
    return recoloured ? TypeAt(0).Price : 0;
}

void WheelColorUIElement::OnColorChanged(Color color) {
    Change([&](WheelPaintTuner& tuner) {
        const WheelPaintHolder& rim = tuner.holder;
        tuner.Apply(color, rim.s, rim.m, rim.d, rim.t);
    });
}

void WheelColorUIElement::ChangeType(int index) {
    Change([&](WheelPaintTuner& tuner) {
        // The colour is kept as it is stored, not through a float and back.
        WheelPaintHolder& rim = tuner.holder;
        if (index == STOCK) {
            const WheelPaintHolder stock;
            rim.s = stock.s, rim.m = stock.m, rim.d = stock.d, rim.t = stock.t;
        } else {
            const PaintType& type = TypeAt(index);
            rim.s = type.Smoothness, rim.m = type.Metallic, rim.d = type.Darken, rim.t = index;
        }
        tuner.Apply();
        // Comes after the fields are set, because the mark is worked out from them.
        ShowFinish(rim);
    });
}

SmokeColorUIElement::SmokeColorUIElement(ColorSelectorController& colorSelector)
    : _colorSelector(colorSelector) {
    colorSelector.OnColorChanged.Subscribe(*this, &SmokeColorUIElement::OnColorChanged);
}

void SmokeColorUIElement::Open(SmokePaintTuner& tuner) {
    // Select has closed the panel by now, so the demo of a tuner shown before is already off.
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
