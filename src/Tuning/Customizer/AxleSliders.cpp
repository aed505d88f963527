/*
 * Shows slider values without raising change events, and writes a slider's value as text whenever
 * it is shown, for as long as the label's component is enabled.
 */
#include "Tuning/Customizer/AxleSliders.h"

#include "Engine/Assets/Strings.h"

void AxleSliders::Show(float frontValue, float rearValue) const {
    front->SetValueSilently(frontValue);
    rear->SetValueSilently(rearValue);
}

void UISliderTextReader::OnEnabled() {
    if (slider)
        slider->OnShown.Subscribe(*this, &UISliderTextReader::OnChanged);
    // The value may have changed while nothing was subscribed.
    UpdateText();
}

void UISliderTextReader::OnDisabled() {
    if (slider)
        slider->OnShown.Unsubscribe(*this);
}

void UISliderTextReader::UpdateText() {
    if (slider)
        OnChanged(slider->Value());
}

void UISliderTextReader::OnChanged(float value) {
    if (!valueText)
        return;
    // With one digit after the point, 0.25 becomes 2.5, is rounded to 2 and is written as 0.2.
    const double scale = std::pow(10.0, numbersAfter);
    // Ties go to the even neighbour, and adding zero turns -0 into 0.
    std::string text = fmt::format("{}", std::nearbyint(multiplier * value * scale) / scale + 0.0);
    if (const size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, Strings::Get("garage.decimalPoint"));
    valueText->SetText(std::move(text));
}
