// A window onto its one child, which is moved by dragging, by the wheel or by the bar.
#pragma once

#include "Core/Color.h"
#include "Core/Event.h"
#include "Engine/Ui/Layout.h"
#include "Engine/Ui/Pointer.h"

namespace Ui {

class ScrollView final : public Layout, public PointerHandler {
public:
    static constexpr float WHEEL_STEP = 96;

    explicit ScrollView(int axis = Y) : _axis(axis) {}

    Color barColor = Colors::WHITE.WithAlpha(0.3f);
    Event<> OnScrolled;

    // How far the content has moved from its top or left end, up to Range().
    float Offset() const;
    float Range() const;
    void SetOffset(float offset);
    void ScrollToStart() { SetOffset(0); }
    void ScrollToEnd() { SetOffset(Range()); }

    // For a rectangle within the content: whether any of it shows, and the change of offset that
    // would bring it to the middle.
    bool Shows(const Rect& item) const;
    float DistanceTo(const Rect& item) const;

    float MeasureItems(int axis, Items items) override;
    void PlaceItems(int axis, Items items, float length) override;
    void Affect(Appearance& appearance) const override;
    void PaintOver(DrawList& list, const Appearance& appearance) override;

private:
    bool WantsDrag(const Pointer&) const override { return Range() > 0; }
    void OnPointerDown(const Pointer&) override { Stop(_glide); }
    void OnDrag(const Pointer& pointer) override;
    void OnDragEnd(const Pointer& pointer) override;
    bool OnWheel(float notches) override;

    // The direction along the axis in which the content moves as the offset grows.
    float Sign() const { return _axis == Y ? 1 : -1; }
    bool GrabsBar(const Pointer& pointer) const;
    void MoveTo(float offset);
    Routine Glide(float velocity);

    int _axis;
    float _offset = 0;
    float _range = 0;
    float _velocity = 0;
    double _draggedAt = 0;
    RoutineId _glide{};
};

} // namespace Ui
