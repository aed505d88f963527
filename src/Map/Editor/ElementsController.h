// The editor's selection, and the commands that act on it.
#pragma once

#include "Core/Bounds.h"
#include "Core/Event.h"
#include "Engine/Ui/Pointer.h"
#include "Map/Elements/Element.h"

class Camera;

namespace MapConstructor {

class ToolsSelector;
class TouchPanel;

class ElementsController : public Component {
public:
    // The world plane that faces the camera most.
    enum class Plane { XY, XZ, YZ };

    struct Pick {
        Element* element = nullptr; // null when what was hit belongs to none
        Vec3 point;
    };

    ElementsController(TouchPanel& touchPanel, ToolsSelector& toolsSelector);

    static Plane PlaneFacing(Vec3 forward);
    static Vec3 NormalOf(Plane plane);
    // The world axis that points most directly along `forward`.
    static Vec3 AxisAlong(Vec3 forward);
    // Around everything that is drawn of the object; empty when nothing is.
    static Bounds BoundsExtent(const Object& object);

    Element* SelectedElement() const { return _selectedElement.Get(); }
    void Select(Element* element);
    void Unselect() { Select(nullptr); }

    void Delete();
    // Sets the copy beside the original, on the side away from the camera, and selects it.
    void Copy();

    // What lies under a pixel.
    Pick PickAt(Vec2 point) const;
    Plane ActivePlane() const;
    const Camera& GetCamera() const { return *_camera; }
    TouchPanel& GetTouchPanel() const { return *_touchPanel; }

    Event<> OnSelect;
    Event<> OnDeselect;

private:
    void OnFirstFrame() override;
    // Every frame, because a change of settings can give an element new parts.
    void OnLateFrame() override { Highlight(true); }

    void OnClick(const Ui::Pointer& pointer);
    void Highlight(bool on) const;

    Ref<TouchPanel> _touchPanel;
    Ref<ToolsSelector> _toolsSelector;
    Ref<Camera> _camera;
    Ref<Element> _selectedElement;
};

} // namespace MapConstructor
