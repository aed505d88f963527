// A number chosen by dragging along a track.
#pragma once

#include "Engine/Ui/Button.h"

namespace Ui {

class Slider final : public Control {
public:
    struct Range {
        float min = 0;
        float max = 1;
        float step = 0; // 0 for any value
    };

    // The fill and the handle are children of the track.
    struct Setup {
        Ref<Rect> track;
        Ref<Rect> fill;
        Ref<Rect> handle;
        Range range;
    };

    explicit Slider(Setup setup);

    Event<float> OnChanged;
    // After silent changes too: for whatever displays the number.
    Event<float> OnShown;
    Event<> OnReleased;

    float Value() const { return _value; }
    // Held to the range and its steps.
    void SetValue(float value);
    void SetValueSilently(float value);

private:
    void OnPointerClick(const Pointer& pointer) override;
    bool WantsDrag(const Pointer& pointer) const override;
    void OnDrag(const Pointer& pointer) override;
    void OnDragEnd(const Pointer&) override { OnReleased.Raise(); }

    Setup _setup;
    float _value = 0;
};

} // namespace Ui
