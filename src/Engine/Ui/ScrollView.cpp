/*
 * Moves one child behind a window, clips it, and draws a bar for its place. PlaceItems works out
 * _range and places the child by _offset, as part of the layout; Range() brings that layout up to
 * date before it reads the result. Drags, the wheel and the bar go through SetOffset, which stops
 * a running glide. MoveTo then holds the offset to the range, invalidates the layout and raises
 * OnScrolled.
 */
#include "Engine/Ui/ScrollView.h"

#include "Engine/Scene/Time.h"
#include "Engine/Ui/DrawList.h"
#include "Platform/Input.h"

namespace Ui {
namespace {

constexpr float BAR_WIDTH = 5;
constexpr float BAR_GRIP = 14; // how near the edge the mouse takes the bar, not the content
constexpr float SHORTEST_BAR = 32;
constexpr float FRICTION = 3.5f;     // per second
constexpr float SLOWEST_GLIDE = 20;  // units per second
constexpr float RESTING_TIME = 0.1f; // a finger that has stopped for this long throws nothing

float BarLength(float view, float range) {
    // A view of 300 with a range of 600 shows a third of the content, so the bar is 300 * 300 /
    // 900 = 100. The cap leaves it room to travel, which OnDrag divides by.
    return std::min(std::max(view * view / (view + range), SHORTEST_BAR), view * 0.95f);
}

} // namespace

float ScrollView::Offset() const {
    return std::min(_offset, Range());
}

float ScrollView::Range() const {
    GetRect().Size();
    return _range;
}

void ScrollView::SetOffset(float offset) {
    Stop(_glide);
    MoveTo(offset);
}

void ScrollView::MoveTo(float offset) {
    offset = std::clamp(offset, 0.0f, Range());
    if (std::exchange(_offset, offset) == offset)
        return;
    InvalidateLayout();
    OnScrolled.Raise();
}

bool ScrollView::Shows(const Rect& item) const {
    return item.ScreenBox().Overlaps(GetRect().ScreenBox());
}

float ScrollView::DistanceTo(const Rect& item) const {
    const Rect& view = GetRect();
    return (view.Size() * 0.5f - view.ToLocal(item.ScreenBox().Center()))[_axis] * Sign();
}

float ScrollView::MeasureItems(int axis, Items items) {
    return (items.empty() ? 0 : items[0]->Preferred(axis)) + _padding.Sum()[axis];
}

void ScrollView::PlaceItems(int axis, Items items, float length) {
    if (items.empty())
        return;
    const float room = length - _padding.Sum()[axis];
    const float start = _padding.Low()[axis];
    if (axis != _axis) {
        items[0]->Place(axis, start, room);
        return;
    }
    // Content is at least as long as the room, so the range is never negative. With y up, no
    // padding, a room of 300 and content of 900, offset 0 starts the child at -600, with its top
    // at the view's top; offset 600 starts it at 0.
    const float content = std::max(items[0]->Preferred(axis), room);
    _range = content - room;
    _offset = std::min(_offset, _range);
    items[0]->Place(axis, start + (axis == X ? -_offset : _offset - _range), content);
}

void ScrollView::Affect(Appearance& appearance) const {
    appearance.clip = appearance.clip.Within(appearance.ScreenBox());
}

void ScrollView::PaintOver(DrawList& list, const Appearance& appearance) {
    if (_range < 1)
        return;
    const Vec2 size = appearance.size;
    const float length = BarLength(size[_axis], _range);
    const float start = (size[_axis] - length) * _offset / _range;
    const Box bar =
        _axis == X ? Box{{start, 0}, {start + length, BAR_WIDTH}}
                   : Box{{size.x - BAR_WIDTH, size.y - start - length}, {size.x, size.y - start}};
    list.AddBox(appearance, bar, barColor, BAR_WIDTH);
}

bool ScrollView::GrabsBar(const Pointer& pointer) const {
    // Goes by the place of the press, so a drag keeps to the bar wherever the mouse strays.
    const Vec2 local = GetRect().ToLocal(pointer.pressPosition);
    return pointer.id == PointerEvent::MOUSE &&
           (_axis == X ? local.y : GetRect().Size().x - local.x) < BAR_GRIP;
}

void ScrollView::OnDrag(const Pointer& pointer) {
    const Rect& rect = GetRect();
    const float moved =
        (rect.ToLocal(pointer.position) - rect.ToLocal(pointer.position - pointer.delta))[_axis] *
        Sign();
    if (GrabsBar(pointer)) {
        const float view = rect.Size()[_axis];
        // A bar of 100 in a view of 300 has 200 to travel for a range of 600, so 10 down adds 30
        // to the offset.
        SetOffset(Offset() - moved * _range / (view - BarLength(view, _range)));
        return;
    }
    // A leaky sum, which comes out the same however many events a frame brings.
    _velocity = _velocity * std::exp(float(_draggedAt - Time::RealNow()) / RESTING_TIME) +
                moved / RESTING_TIME;
    // Set after the sum, which needs the time since the last drag.
    _draggedAt = Time::RealNow();
    SetOffset(Offset() + moved);
}

void ScrollView::OnDragEnd(const Pointer&) {
    if (Time::RealNow() - _draggedAt < RESTING_TIME)
        Restart(_glide, Glide(std::exchange(_velocity, 0.0f)));
}

Routine ScrollView::Glide(float velocity) {
    while (std::abs(velocity) > SLOWEST_GLIDE && Offset() > 0 && Offset() < Range()) {
        co_await Wait::NextFrame();
        // MoveTo and not SetOffset, which would stop this very routine.
        MoveTo(Offset() + velocity * Time::RealDelta());
        velocity *= 1 - Damping(FRICTION, Time::RealDelta());
    }
}

bool ScrollView::OnWheel(float notches) {
    SetOffset(Offset() - notches * WHEEL_STEP);
    return Range() > 0;
}

} // namespace Ui
