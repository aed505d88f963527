// Turns drags into orbits of the scene's chase or showroom camera. Put it beside a Rect that lies
// behind a screen's widgets.
#pragma once

#include "Engine/Ui/Pointer.h"

class CameraDragArea : public Component, public Ui::PointerHandler {
    bool WantsDrag(const Ui::Pointer&) const override { return true; }
    void OnDrag(const Ui::Pointer& pointer) override;
};
