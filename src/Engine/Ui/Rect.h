// The rectangle that an object of the interface takes up. Every object below a Canvas has one.
//
// Lengths are in canvas units, with y up. A rectangle either follows its parent's layout (see
// Layout.h) or, once anchored, is placed against the parent's own edges. The object's local scale
// and its rotation about z apply around the pivot.
//
// Layout is worked out when somebody asks for a result, so results are always current and a screen
// that is neither drawn nor touched costs nothing.
#pragma once

#include "Engine/Scene/Object.h"
#include "Engine/Ui/Box.h"

namespace Ui {

class Element;
class Layout;

// As a width or a height: whatever the content needs.
inline constexpr float FIT = -1;

// Indices into a Vec2.
inline constexpr int X = 0;
inline constexpr int Y = 1;

// Points of a rectangle, as shares of its size.
namespace Anchor {
inline constexpr Vec2 TOP_LEFT{0, 1}, TOP{0.5f, 1}, TOP_RIGHT{1, 1};
inline constexpr Vec2 LEFT{0, 0.5f}, CENTER{0.5f, 0.5f}, RIGHT{1, 0.5f};
inline constexpr Vec2 BOTTOM_LEFT{0, 0}, BOTTOM{0.5f, 0}, BOTTOM_RIGHT{1, 0};
} // namespace Anchor

// Marks every layout as out of date.
void InvalidateLayout();

class Rect final : public Component {
public:
    Rect() { InvalidateLayout(); }
    ~Rect() override { InvalidateLayout(); }

    // --- What is asked for

    // Puts this point of the rectangle on the same point of its parent, and makes it the pivot.
    void SetAnchor(Vec2 point, Vec2 position = {});
    // Along an axis on which the two differ, the rectangle spans them, less the margins.
    void SetAnchors(Vec2 min, Vec2 max);
    void Stretch(Edges margins = {});
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }

    void SetMargins(Edges margins) { Change(_margins, margins); }
    void SetPivot(Vec2 pivot) { Change(_pivot, pivot); }
    // The offset from where the anchors or the parent's layout put it.
    void SetPosition(Vec2 position) { _position = position; }
    Vec2 Position() const { return _position; }

    void SetSize(Vec2 size) { Change(_wanted, size); }
    void SetWidth(float width) { Change(_wanted.x, width); }
    void SetHeight(float height) { Change(_wanted.y, height); }
    // Bounds on a size that comes from the content or from a layout.
    void SetMinSize(Vec2 size) { Change(_minSize, size); }
    void SetMaxSize(Vec2 size) { Change(_maxSize, size); }
    // In a row or a column: its share of the length that the rigid children leave.
    void SetFlex(float share) { Change(_flex, share); }

    // --- What came of it

    Vec2 Size() const;
    // Local points count from the rectangle's bottom left corner; screen points are in pixels.
    Vec2 ToLocal(Vec2 screen) const;
    Box ScreenBox() const;
    Mat3 ToScreenMatrix() const;
    Mat3 ToParentMatrix() const;

    // The active children, back to front, and the elements on this object.
    const std::vector<Rect*>& Children() const;
    const std::vector<Element*>& Elements() const;

    // --- For layouts, while they run

    float Preferred(int axis) const { return _preferred[axis]; }
    float Placed(int axis) const { return _size[axis]; }
    float MinSize(int axis) const { return _minSize[axis]; }
    bool FitsContent(int axis) const { return _wanted[axis] == FIT; }
    float Flex() const { return _flex; }
    float Limit(int axis, float length) const;
    void Place(int axis, float start, float length);

private:
    template <class T>
    static void Change(T& field, const T& value) {
        if (std::exchange(field, value) != value)
            InvalidateLayout();
    }

    void OnEnabled() override { InvalidateLayout(); }
    void OnDisabled() override { InvalidateLayout(); }
    void OnMoved() override { InvalidateLayout(); }

    Rect* ParentRect() const;
    void Refresh() const;
    void LayOutAsRoot();
    void Gather();
    void Measure(int axis);
    void Arrange(int axis);
    void PlaceByAnchors(int axis, float parentLength);

    Vec2 _anchorMin = Anchor::CENTER;
    Vec2 _anchorMax = Anchor::CENTER;
    Vec2 _pivot = Anchor::CENTER;
    Vec2 _position;
    Vec2 _wanted{FIT};
    Vec2 _minSize;
    Vec2 _maxSize{UNBOUNDED};
    Edges _margins;
    float _flex = 0;
    bool _anchored = false;

    // The outcome of the last layout. The pointers hold for as long as it is current.
    uint64_t _revision = 0;
    std::vector<Rect*> _children;
    std::vector<Rect*> _flow; // the children that follow `_layout`
    std::vector<Element*> _elements;
    Layout* _layout = nullptr;
    Vec2 _preferred;
    Vec2 _corner; // in the parent, before `_position`
    Vec2 _size;
};

// A new child object with a rectangle.
Rect& AddRect(Object& parent, std::string name);

} // namespace Ui
