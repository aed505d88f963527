// The settings, and the performance overlay that they switch on.
#pragma once

#include "Content/Screens/Theme.h"

// Hidden until `opener` is pressed. The menu's is the `firstScene`: it applies what is stored.
void AddSettingsScreen(Theme::Widget<Ui::Button> opener, bool firstScene);

void BuildDebugOverlay(Object& root);
