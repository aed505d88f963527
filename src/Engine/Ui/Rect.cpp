/*
 * Works out the sizes and places of a tree of rectangles when they are read. InvalidateLayout
 * raises a revision number shared by all trees; the next read of an outdated rectangle lays out
 * its tree from the root, and further reads use the stored results. A pass gathers the active
 * children, then on each axis measures from the leaves up and places from the root down. The
 * matrices add each object's own position, turn and scale on top.
 */
#include "Engine/Ui/Rect.h"

#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Layout.h"
#include "Platform/Screen.h"

namespace Ui {
namespace {

uint64_t currentRevision = 1;
IVec2 laidOutScreen;

bool IsScreenRoot(const Object& object) {
    return object.Get<Canvas>() != nullptr;
}

} // namespace

void InvalidateLayout() {
    ++currentRevision;
}

Rect& AddRect(Object& parent, std::string name) {
    return parent.AddChild(std::move(name)).Add<Rect>();
}

void Rect::SetAnchor(Vec2 point, Vec2 position) {
    SetAnchors(point, point);
    SetPivot(point);
    SetPosition(position);
}

void Rect::SetAnchors(Vec2 min, Vec2 max) {
    // From here on the parent's layout passes over this rectangle, which is placed by its anchors
    // instead.
    Change(_anchored, true);
    Change(_anchorMin, min);
    Change(_anchorMax, max);
}

void Rect::Stretch(Edges margins) {
    SetAnchors(Anchor::BOTTOM_LEFT, Anchor::TOP_RIGHT);
    SetMargins(margins);
}

Vec2 Rect::Size() const {
    Refresh();
    return _size;
}

const std::vector<Rect*>& Rect::Children() const {
    Refresh();
    return _children;
}

const std::vector<Element*>& Rect::Elements() const {
    Refresh();
    return _elements;
}

Vec2 Rect::ToLocal(Vec2 screen) const {
    const Mat3 matrix = ToScreenMatrix();
    // A scale of zero makes the matrix impossible to invert, so the answer is then the zero
    // vector.
    return glm::determinant(matrix) == 0 ? Vec2() : Transform(glm::inverse(matrix), screen);
}

Box Rect::ScreenBox() const {
    return Box{{}, Size()}.Transformed(ToScreenMatrix());
}

Mat3 Rect::ToScreenMatrix() const {
    if (const Rect* parent = ParentRect())
        return parent->ToScreenMatrix() * ToParentMatrix();
    const float scale = Canvas::PixelsPerUnit();
    return Mat3(scale, 0, 0, 0, scale, 0, 0, 0, 1) * ToParentMatrix();
}

Mat3 Rect::ToParentMatrix() const {
    // Size() brings the layout up to date, so it has to be called before _corner is read below.
    const Vec2 pivot = _pivot * Size();
    const Pose& pose = GetObject().LocalPose();
    const Vec2 right = Vec2(pose.Right()) * GetObject().LocalScale().x;
    const Vec2 up = Vec2(pose.Up()) * GetObject().LocalScale().y;
    // The pivot stays put under turn and scale. With a corner at 100, a width of 200, a pivot of
    // 0.5 and a scale of 2, the origin is 0 and the span 0 to 400, with the middle still at 200.
    const Vec2 origin = _corner + _position + pivot - right * pivot.x - up * pivot.y;
    return {Vec3(right, 0), Vec3(up, 0), Vec3(origin, 1)};
}

float Rect::Limit(int axis, float length) const {
    // The minimum wins over a smaller maximum: with 50 and 40 the result is 50.
    return std::max(_minSize[axis], std::min(length, _maxSize[axis]));
}

void Rect::Place(int axis, float start, float length) {
    _corner[axis] = start;
    _size[axis] = std::max(length, 0.0f);
}

Rect* Rect::ParentRect() const {
    const Object* parent = GetObject().Parent();
    return parent && !IsScreenRoot(GetObject()) ? parent->Get<Rect>() : nullptr;
}

void Rect::Refresh() const {
    if (std::exchange(laidOutScreen, Screen::Size()) != Screen::Size())
        InvalidateLayout();
    if (_revision == currentRevision)
        return;
    // The layout starts at the topmost rectangle, because a size can depend on the parent as well
    // as on the children.
    Rect* root = GetObject().Get<Rect>();
    while (Rect* parent = root->ParentRect())
        root = parent;
    if (root->_revision != currentRevision)
        root->LayOutAsRoot();
    // A hidden rectangle keeps the size it last had, but must not keep stale pointers.
    if (_revision != currentRevision)
        GetObject().Get<Rect>()->Gather();
}

void Rect::LayOutAsRoot() {
    Gather();
    const Vec2 screen = Vec2(Screen::Size()) / Canvas::PixelsPerUnit();
    // Y waits for the final widths, since heights may depend on them.
    for (const int axis : {X, Y}) {
        Measure(axis);
        PlaceByAnchors(axis, screen[axis]);
        Arrange(axis);
    }
}

void Rect::Gather() {
    // Marked as current before the work is done, so that an element that asks for Size() during
    // the pass gets the value so far instead of starting another pass.
    _revision = currentRevision;
    _elements.clear();
    _layout = nullptr;
    for (const auto& component : GetObject().Components()) {
        if (auto* element = dynamic_cast<Element*>(component.get())) {
            _elements.push_back(element);
            if (auto* layout = dynamic_cast<Layout*>(element))
                _layout = layout;
        }
    }

    _children.clear();
    _flow.clear();
    for (const Object* object : GetObject().Children()) {
        Rect* child = object->IsActiveSelf() && !object->IsDoomed() ? object->Get<Rect>() : nullptr;
        // A nested canvas is a root of its own and gets its own pass.
        if (!child || IsScreenRoot(*object))
            continue;
        child->Gather();
        _children.push_back(child);
        if (_layout && !child->_anchored)
            _flow.push_back(child);
    }
}

void Rect::Measure(int axis) {
    // Children come first, because the layout adds up their preferred lengths. Anchored children
    // are not in the flow and do not count towards it.
    for (Rect* child : _children)
        child->Measure(axis);
    if (!FitsContent(axis)) {
        _preferred[axis] = _wanted[axis];
        return;
    }
    float content = _layout ? _layout->MeasureItems(axis, _flow) : 0;
    for (Element* element : _elements)
        content = std::max(content, element->Measure(axis, *this));
    _preferred[axis] = Limit(axis, content);
}

void Rect::Arrange(int axis) {
    if (_layout)
        _layout->PlaceItems(axis, _flow, _size[axis]);
    for (Rect* child : _children) {
        if (!_layout || child->_anchored)
            child->PlaceByAnchors(axis, _size[axis]);
        // The child's own length is settled by now, and its children are placed against it.
        child->Arrange(axis);
    }
}

void Rect::PlaceByAnchors(int axis, float parentLength) {
    const float start = _anchorMin[axis] * parentLength;
    if (_anchorMin[axis] == _anchorMax[axis]) {
        Place(axis, start - _pivot[axis] * _preferred[axis], _preferred[axis]);
        return;
    }
    // With a parent of 800, anchors 0 and 1 and margins of 10 and 30, the room is 760. If the
    // maximum is 500, a pivot of 0.5 puts half of the spare 260 in front, so the start is 140.
    // Without spare room the pivot has no effect.
    const float room = _anchorMax[axis] * parentLength - start - _margins.Sum()[axis];
    const float length = Limit(axis, room);
    Place(axis, start + _margins.Low()[axis] + (room - length) * _pivot[axis], length);
}

} // namespace Ui
