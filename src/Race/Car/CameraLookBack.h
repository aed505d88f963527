// The look-back button: the chase camera faces backwards while a finger is on it, the mouse presses
// it, or C is held.
#pragma once

#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/Pointer.h"

class CameraLookBack : public Component, public Ui::PointerHandler {
public:
    // The graphic is white at rest.
    explicit CameraLookBack(Ref<Ui::Graphic> targetGraphic) : targetGraphic(targetGraphic) {}

    Color pressedColor{0.8f, 0.8f, 0.8f, 0.8f};
    Ref<Ui::Graphic> targetGraphic;

private:
    void OnPointerEnter(const Ui::Pointer& pointer) override;
    void OnPointerExit(const Ui::Pointer&) override { _touched = false; }
    void OnPointerDown(const Ui::Pointer&) override { _touched = true; }
    void OnPointerUp(const Ui::Pointer&) override { _touched = false; }
    void OnFrame() override;
    void OnDisabled() override;

    bool _touched = false;
    float _fade = 0;
};
