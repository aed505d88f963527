// Tells a long press from a tap, for an action that must not happen by accident.
#pragma once

#include "Core/Event.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Pointer.h"

class HoldPanel : public Component, public Ui::PointerHandler {
public:
    // The image, if there is one, fills up while the press lasts.
    explicit HoldPanel(Ref<Ui::Image> holdImage = {}, float timeToHold = 1.5f)
        : _holdImage(holdImage), _timeToHold(timeToHold) {}

    // Once for each press, which then counts as over.
    Event<> OnHolded;
    Event<> OnClicked;

private:
    void OnPointerDown(const Ui::Pointer&) override { _isHolding = true; }
    void OnPointerUp(const Ui::Pointer&) override;
    void OnFrame() override;
    void OnDisabled() override { Release(); }

    void Release();

    Ref<Ui::Image> _holdImage;
    float _timeToHold;
    float _clickedThreashold = 0.2f;
    bool _isHolding = false;
    float _timeHolding = 0;
};
