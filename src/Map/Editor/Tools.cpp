/*
 * Turns pointer drags into moves and rotations of the selected element. The base tool decides
 * whether a drag counts, records the undo step and switches the view's own dragging off and on,
 * while the derived tools work out the new pose. Moving starts afresh from the pose at the press,
 * whereas rotating adds a small turn with each pointer event. The selector must hand the tools
 * their controller before the first drag.
 */
#include "Map/Editor/Tools.h"

#include "Engine/Render/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Map/Editor/TouchPanel.h"
#include "Map/Elements/Undo.h"

namespace MapConstructor {
namespace {

// How far the drag plane reaches from the point grabbed.
constexpr float PLANE_REACH = 5000;

} // namespace

void Tool::OnBeginDragged(const Ui::Pointer& pointer) {
    // Uses the place of the press, because the pointer may have travelled before the drag is
    // reported.
    const ElementsController::Pick pick = _controller->PickAt(pointer.pressPosition);
    if (!pick.element || pick.element != _controller->SelectedElement())
        return;
    // Has to come before the first Drag, so that the undo step holds the pose from before it.
    UndoSystem::Undo::Instance->Remember();
    Begin(pick.element->GetObject(), pick.point, pointer);
    SetDragging(true);
}

void Tool::OnDragged(const Ui::Pointer& pointer) {
    if (Element* element = _controller->SelectedElement(); element && _draggingElement)
        Drag(element->GetObject(), pointer);
}

void Tool::Dispose() {
    // Changing tools calls this on a tool that may be idle, which must not report a change.
    if (!_draggingElement)
        return;
    End();
    SetDragging(false);
    UndoSystem::Undo::Instance->Changed();
}

void Tool::SetDragging(bool dragging) {
    _draggingElement = dragging;
    _controller->GetTouchPanel().dragPanel->SetEnabled(!dragging);
    dragging ? _toolsSelector->HideTools() : _toolsSelector->ShowTools();
}

void MovePlaneTool::Begin(const Object& element, Vec3 grabbed, const Ui::Pointer&) {
    _normal = ElementsController::NormalOf(Controller().ActivePlane());
    _dragStartPosition = grabbed;
    _elementStartPosition = element.Position();
}

std::optional<Vec3> MovePlaneTool::Displacement(const Ui::Pointer& pointer) const {
    const Ray ray = Controller().GetCamera().ScreenToRay(pointer.position);
    // Where the ray meets the plane. With a normal of (0, 1, 0), a ray from height 10 that falls
    // by 0.5 per unit reaches height 0 at -10 / -0.5 = 20. A parallel ray divides by zero, and the
    // infinity or NaN fails the test below.
    const float distance =
        glm::dot(_dragStartPosition - ray.origin, _normal) / glm::dot(ray.direction, _normal);
    // The factor clears the coordinate along the normal: (0, 1, 0) gives (1, 0, 1), so rounding
    // cannot push the element off its plane.
    const Vec3 moved = (ray.At(distance) - _dragStartPosition) * (1.0f - _normal);
    const bool hits =
        distance > 0 && glm::all(glm::lessThanEqual(glm::abs(moved), Vec3(PLANE_REACH)));
    return hits ? std::optional(moved) : std::nullopt;
}

void MovePlaneTool::Drag(Object& element, const Ui::Pointer& pointer) {
    // On a miss the element stays where the last hit put it.
    if (const std::optional<Vec3> moved = Displacement(pointer))
        element.SetPosition(_elementStartPosition + *moved * _activeAxis);
}

void MoveAxisTool::Begin(const Object& element, Vec3 grabbed, const Ui::Pointer& pointer) {
    MovePlaneTool::Begin(element, grabbed, pointer);
    // Needs the normal and grabbed point that the base Begin has just stored.
    const Vec3 moved = glm::abs(Displacement(pointer).value_or(Vec3()));
    _activeAxis = moved.x > moved.y && moved.x > moved.z   ? Axis::RIGHT
                  : moved.y > moved.x && moved.y > moved.z ? Axis::UP
                                                           : Axis::FORWARD;
}

void RotateTool::Begin(const Object& element, Vec3, const Ui::Pointer& pointer) {
    // Chosen once, so the axis cannot switch while the element turns.
    _activeAxis = ChooseAxis(element);
    _prevDelta = {};
    _circle->SetPosition(pointer.pressPosition / Ui::Canvas::PixelsPerUnit());
}

void RotateTool::Drag(Object& element, const Ui::Pointer& pointer) {
    const Vec2 delta = (pointer.position - pointer.pressPosition) / Ui::Canvas::PixelsPerUnit();
    const Vec2 before = std::exchange(_prevDelta, delta);
    _circle->SetSize(Vec2(2 * glm::length(delta) * _circleRadiusMultiplier));
    // A zero vector has no direction to measure from. This also skips the first event, as Begin
    // sets the previous offset to zero.
    if (glm::length(before) * glm::length(delta) < 1e-15f)
        return;
    // The signed angle from the last offset to this one: from (1, 0) to (0, 1) the cross product
    // is 1 and the dot product 0, which gives 90 degrees.
    const float onScreen =
        std::atan2(before.x * delta.y - before.y * delta.x, glm::dot(before, delta)) * RAD_TO_DEG;
    // Seen from the other end of the axis, the same turn on the screen has the opposite sign.
    const bool facesCamera =
        glm::dot(Controller().GetCamera().GetObject().Forward(), _activeAxis) < 0;
    // Multiplying on the left turns about a world axis. Normalizing keeps rounding errors from
    // building up over many small turns.
    element.SetRotation(glm::normalize(AngleAxis(facesCamera ? -onScreen : onScreen, _activeAxis) *
                                       element.Rotation()));
}

Vec3 RotateGlobalTool::ChooseAxis(const Object&) const {
    return ElementsController::NormalOf(Controller().ActivePlane());
}

Vec3 RotateLocalTool::ChooseAxis(const Object& element) const {
    // The plane is chosen in the element's own coordinates, then its normal goes back to world
    // space, where Drag applies it.
    const Vec3 view = element.DirectionToLocal(Controller().GetCamera().GetObject().Forward());
    return element.DirectionToWorld(
        ElementsController::NormalOf(ElementsController::PlaneFacing(view)));
}

void ToolsSelector::SetController(ElementsController& controller) {
    for (const Ref<Tool>& tool : _tools) {
        tool->_toolsSelector = this;
        tool->_controller = controller;
    }
}

void ToolsSelector::SelectTool(int tool) {
    // An index outside the list throws. Choosing the active tool again leaves its drag running.
    if (const Ref<Tool>& chosen = _tools.at(size_t(tool)); chosen != _activeTool)
        std::exchange(_activeTool, chosen)->Dispose();
}

} // namespace MapConstructor
