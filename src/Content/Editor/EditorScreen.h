// The map editor's controls.
#pragma once

#include "Content/Screens/Theme.h"
#include "Map/Editor/ElementsController.h"

struct Hud;
namespace Checkpoints {
class CheckpointManager;
}
namespace ConstructorTester {
class ConstructorTestManager;
}

struct EditorScreen {
    std::vector<Ref<Object>> editingOnly; // what a test drive hides
    MapConstructor::ElementsController& controller;
    Theme::Widget<Ui::Button> testDrive;
};

// Puts the components that the controls work on `editor`, the drone and the scene builder among
// them.
EditorScreen AddEditorScreen(Object& editor);

// --- Its pieces

void AddPalette(Object& parent, Object& editor, MapConstructor::ElementsController& controller);
// Shown while something is selected.
void AddInspector(Object& parent, Object& editor, MapConstructor::ElementsController& controller);

// The ground grid, and the gizmo in the camera's corner.
void AddBearings(Object& parent, Object& camera);

// Shown when a test drive takes its last checkpoint, with the time from its start.
void AddTestFinish(Object& editor, ConstructorTester::ConstructorTestManager& tester,
                   Checkpoints::CheckpointManager& checkpoints, const Hud& hud);
