// The four ways to drag the selected element, and the choice between them.
#pragma once

#include "Engine/Ui/Rect.h"
#include "Map/Editor/ElementsController.h"

namespace MapConstructor {

// A drag counts only when it starts on the selected element. It is one undo step, and while it
// lasts the view stands still.
class Tool : public Component {
public:
    void OnBeginDragged(const Ui::Pointer& pointer);
    void OnDragged(const Ui::Pointer& pointer);
    void OnEndDragged(const Ui::Pointer&) { Dispose(); }
    // Ends the drag, if there is one.
    void Dispose();

protected:
    // `grabbed` is the point of the element that was pressed.
    virtual void Begin(const Object& element, Vec3 grabbed, const Ui::Pointer& pointer) = 0;
    virtual void Drag(Object& element, const Ui::Pointer& pointer) = 0;
    virtual void End() {}

    const ElementsController& Controller() const { return *_controller; }

private:
    friend class ToolsSelector;

    void SetDragging(bool dragging);

    Ref<ToolsSelector> _toolsSelector;
    Ref<ElementsController> _controller;
    bool _draggingElement = false;
};

// Slides it within the world plane that faces the camera.
class MovePlaneTool : public Tool {
protected:
    void Begin(const Object& element, Vec3 grabbed, const Ui::Pointer& pointer) override;
    void Drag(Object& element, const Ui::Pointer& pointer) override;

    // From the point grabbed to where the pointer meets the plane; nothing when it misses.
    std::optional<Vec3> Displacement(const Ui::Pointer& pointer) const;

    Vec3 _activeAxis{1}; // 1 for each coordinate that may change

private:
    Vec3 _normal;
    Vec3 _dragStartPosition;
    Vec3 _elementStartPosition;
};

// The same, along the one world axis that the drag sets off on.
class MoveAxisTool : public MovePlaneTool {
    void Begin(const Object& element, Vec3 grabbed, const Ui::Pointer& pointer) override;
};

// Turns it as far as the pointer circles the point where it was pressed.
class RotateTool : public Tool {
public:
    // The ring that shows the drag, anchored at the screen's bottom left corner.
    explicit RotateTool(Ui::Rect& circle) : _circle(circle) {}

private:
    virtual Vec3 ChooseAxis(const Object& element) const = 0;

    void Begin(const Object& element, Vec3 grabbed, const Ui::Pointer& pointer) override;
    void Drag(Object& element, const Ui::Pointer& pointer) override;
    void End() override { _circle->SetSize({}); }

    Ref<Ui::Rect> _circle;
    float _circleRadiusMultiplier = 1.06f;
    Vec3 _activeAxis;
    Vec2 _prevDelta;
};

// About the world axis that points most nearly at the camera.
class RotateGlobalTool : public RotateTool {
    using RotateTool::RotateTool;
    Vec3 ChooseAxis(const Object&) const override;
};

// About the element's own axis that does.
class RotateLocalTool : public RotateTool {
    using RotateTool::RotateTool;
    Vec3 ChooseAxis(const Object& element) const override;
};

class ToolsSelector : public Component {
public:
    // The first tool is active from the start.
    ToolsSelector(Object& toolsPanel, std::vector<Ref<Tool>> tools)
        : _toolsPanel(toolsPanel), _tools(std::move(tools)), _activeTool(_tools.front()) {}

    void SetController(ElementsController& controller);

    Tool& ActiveTool() const { return *_activeTool; }
    void SelectTool(int tool);

    void HideTools() { _toolsPanel->SetActive(false); }
    void ShowTools() { _toolsPanel->SetActive(true); }

private:
    Ref<Object> _toolsPanel;
    std::vector<Ref<Tool>> _tools;
    Ref<Tool> _activeTool;
};

} // namespace MapConstructor
