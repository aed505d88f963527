// The controls that a car is driven with, and the screen on which the player arranges them.
#pragma once

#include "Content/Screens/Theme.h"

struct DrivingControls {
    // A screen of its own. A drag anywhere else on it orbits the camera.
    Object& root;
    // Its safe area, for the rest of a HUD.
    Theme::Widget<> content;
    // For the scene to bind, or to hide.
    Theme::Widget<Ui::Button> respawn, horn, lookBack;
};

DrivingControls AddDrivingControls(Object* parent = nullptr);

// Starts hidden, and its way back hides it again. It shows the controls of the chosen mode.
Theme::Page AddControlsEditor(Object* parent = nullptr);
