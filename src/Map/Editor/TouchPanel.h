// The editor's view as a surface to tap and drag on.
#pragma once

#include "Core/Event.h"
#include "Engine/Ui/Pointer.h"
#include "Map/Drone/DroneInput.h"

namespace MapConstructor {

// Follows one pointer at a time. Add it before the DragPanel that shares its object, so that a tool
// can switch that off before it has turned the view.
class TouchPanel : public Component, public Ui::PointerHandler {
public:
    Ref<Vantor::Drone::DragPanel> dragPanel;

    Event<const Ui::Pointer&> OnBeginDragged, OnDragged, OnEndDragged, OnClick;

private:
    void OnPointerClick(const Ui::Pointer& pointer) override { OnClick.Raise(pointer); }
    bool WantsDrag(const Ui::Pointer&) const override { return true; }

    void OnDrag(const Ui::Pointer& pointer) override {
        if (!_dragging) {
            _dragging = pointer.id;
            OnBeginDragged.Raise(pointer);
        }
        if (_dragging == pointer.id)
            OnDragged.Raise(pointer);
    }

    void OnDragEnd(const Ui::Pointer& pointer) override {
        if (_dragging != pointer.id)
            return;
        _dragging.reset();
        OnEndDragged.Raise(pointer);
    }

    void OnDisabled() override { _dragging.reset(); }

    std::optional<int> _dragging;
};

} // namespace MapConstructor
