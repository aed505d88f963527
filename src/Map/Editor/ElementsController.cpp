/*
 * Holds the one selected element and routes the touch panel's input: clicks change the selection
 * here, while drags go to the active tool. Changes of selection all pass through Select, which
 * lets the tool release the old element, moves the highlight and then raises an event. Delete and
 * Copy record an undo step before they change the map.
 */
#include "Map/Editor/ElementsController.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Map/Editor/Tools.h"
#include "Map/Editor/TouchPanel.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/Elements/Undo.h"

namespace MapConstructor {
namespace {

using UndoSystem::Undo;

constexpr float CLICK_SLACK = 5; // pixels

} // namespace

ElementsController::ElementsController(TouchPanel& touchPanel, ToolsSelector& toolsSelector)
    : _touchPanel(touchPanel), _toolsSelector(toolsSelector) {}

// The largest component of the direction decides: (0.2, 0.3, 0.9) gives XY. The comparisons are
// strict, so a tie for the largest falls through to YZ.
ElementsController::Plane ElementsController::PlaneFacing(Vec3 forward) {
    const Vec3 share = glm::abs(forward);
    if (share.z > share.y && share.z > share.x)
        return Plane::XY;
    return share.y > share.z && share.y > share.x ? Plane::XZ : Plane::YZ;
}

Vec3 ElementsController::NormalOf(Plane plane) {
    return plane == Plane::XY ? Axis::FORWARD : plane == Plane::XZ ? Axis::UP : Axis::RIGHT;
}

Vec3 ElementsController::AxisAlong(Vec3 forward) {
    const Vec3 axis = NormalOf(PlaneFacing(forward));
    const float share = glm::dot(forward, axis);
    const Vec3 others = glm::abs(forward - axis * share);
    // Two equally strong axes give no clear answer, so a fixed one is returned. For (0, 0.7, 0.7)
    // PlaneFacing falls through to YZ, the share along its normal is 0 against 0.7, and the result
    // is -RIGHT. For (0.2, 0.3, -0.9) the share is -0.9 and the result is -FORWARD.
    const bool isTie = std::abs(share) <= std::max({others.x, others.y, others.z});
    return isTie ? -Axis::RIGHT : axis * std::copysign(1.0f, share);
}

Bounds ElementsController::BoundsExtent(const Object& object) {
    Bounds bounds;
    for (const MeshRenderer* renderer : object.GetAllInChildren<MeshRenderer>())
        bounds.Enclose(renderer->WorldBounds());
    return bounds;
}

void ElementsController::OnFirstFrame() {
    _camera = Camera::Main();
    _toolsSelector->SetController(*this);
    _touchPanel->OnClick.Subscribe(*this, &ElementsController::OnClick);
    const auto forward = [this](Event<const Ui::Pointer&>& event,
                                void (Tool::*handler)(const Ui::Pointer&)) {
        // The active tool is looked up when the event comes, not when subscribing, so a change of
        // tool needs no new subscription.
        event.Subscribe(*this, [this, handler](const Ui::Pointer& pointer) {
            (_toolsSelector->ActiveTool().*handler)(pointer);
        });
    };
    forward(_touchPanel->OnBeginDragged, &Tool::OnBeginDragged);
    forward(_touchPanel->OnDragged, &Tool::OnDragged);
    forward(_touchPanel->OnEndDragged, &Tool::OnEndDragged);
    // Before, so that a drag or an open field lets go of its element while that still exists.
    Undo::Instance->OnBeforePerformed.Subscribe(*this, &ElementsController::Unselect);
}

void ElementsController::Select(Element* element) {
    if (_selectedElement == element)
        return;
    // The tool lets go and the highlight is cleared while _selectedElement is still the old
    // element; after the assignment Highlight would reach only the new one. Going straight from
    // one element to another raises OnSelect alone, so a listener must drop the old element's
    // things itself, as ElementInspector::OnSelected does.
    _toolsSelector->ActiveTool().Dispose();
    Highlight(false);
    _selectedElement = element;
    Highlight(true);
    (element ? OnSelect : OnDeselect).Raise();
}

void ElementsController::Highlight(bool on) const {
    if (_selectedElement)
        for (auto* renderer :
             _selectedElement->GetObject().GetAllInChildren<MeshRenderer>(Inactive::Include))
            renderer->highlighted = on;
}

ElementsController::Pick ElementsController::PickAt(Vec2 point) const {
    const std::optional<RayHit> hit = Physics::Raycast(_camera->ScreenToRay(point), Physics::FAR,
                                                       Physics::SCENE_LAYERS, Triggers::Include);
    return hit ? Pick{hit->collider->GetObject().GetInParents<Element>(), hit->point} : Pick{};
}

ElementsController::Plane ElementsController::ActivePlane() const {
    return PlaneFacing(_camera->GetObject().Forward());
}

void ElementsController::OnClick(const Ui::Pointer& pointer) {
    // A press that wandered further than this was a drag and leaves the selection alone. A shift
    // of (3, 4) is exactly 5 pixels and still counts as a click.
    if (glm::distance(pointer.position, pointer.pressPosition) > CLICK_SLACK)
        return;
    Element* element = PickAt(pointer.position).element;
    // Clicking the selected element again, or something that is no element, clears the selection.
    Select(element == SelectedElement() ? nullptr : element);
}

void ElementsController::Delete() {
    Element* element = SelectedElement();
    if (!element)
        return;
    Undo::Instance->Remember();
    // Comes before the element is switched off, so that the tool and the listeners of OnDeselect
    // release it while it is still whole.
    Unselect();
    // It lasts until the end of the frame, and must not be picked again before then.
    element->GetObject().SetActive(false);
    element->GetObject().Destroy();
}

void ElementsController::Copy() {
    if (!_selectedElement)
        return;
    Undo::Instance->Remember();
    const ElementData source = _selectedElement->Data();
    Element* copy = ElementsIcons::Instance().Create(source.index);
    // With nothing created, the original stays selected.
    if (!copy)
        return;
    copy->Load(source);
    Object& object = copy->GetObject();
    // The axis has one component of 1 or -1, so the product moves the copy by its own size along
    // that axis only: a size of (4, 2, 6) along +FORWARD shifts it by 6. The bounds are measured
    // after Load, since the settings can change an element's parts.
    object.SetPosition(object.Position() +
                       BoundsExtent(object).Size() * AxisAlong(_camera->GetObject().Forward()));
    Select(copy);
}

} // namespace MapConstructor
