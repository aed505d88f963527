// The sliders of the wheel and suspension panels: a pair for each setting, and their value labels.
#pragma once

#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"

struct AxleSliders {
    Ref<Ui::Slider> front, rear;

    // Without raising their change events.
    void Show(float frontValue, float rearValue) const;
};

class UISliderTextReader final : public Component {
public:
    UISliderTextReader(Ui::Slider& slider, Ui::Label& valueText, float multiplier = 1,
                       int numbersAfter = 1)
        : slider(slider), valueText(valueText), multiplier(multiplier), numbersAfter(numbersAfter) {
    }

    void UpdateText();
    void OnChanged(float value);

    Ref<Ui::Slider> slider;
    Ref<Ui::Label> valueText;
    float multiplier;
    int numbersAfter;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};
