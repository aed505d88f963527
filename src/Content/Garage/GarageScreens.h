// The garage's three screens, and the hall that they are seen in.
#pragma once

#include "Content/Screens/Theme.h"
#include "Tuning/Customizer/AxleSliders.h"
#include "Tuning/Garage/Garage.h"

// Puts the player's car on the stand, for as long as the scene lasts. Returns the garage, hidden:
// showing it brings up its hall around the stand, and its first screen. `onLeave` is called once
// the player has left and it is hidden again.
Object& AddGarage(Object& stand, ShowroomCamera& camera, std::function<void()> onLeave);

// --- Its pieces

void BuildGarageHall(Object& hall);

// The controller is on the screen's root, which starts hidden.
TuningShop::UIController& AddShopScreen(Object& parent, ShowroomCamera& camera,
                                        std::function<void()> onLeave);
Object& AddCustomizationScreen(Object& parent, ShowroomCamera& camera);

inline constexpr float GARAGE_PANEL_WIDTH = 520;

// Turns a price red while the player cannot pay it.
void TintWhenShort(Ui::Label& price, std::function<int()> amount);

// A page with the player's money, over a car that can be turned by dragging. `body` is a panel
// down the right side.
Theme::Page AddGaragePage(Object& parent, std::string name, std::string title);

struct AxleSetting {
    const char* key; // of its name in the string table, and the start of its sliders' names
    Ui::Slider::Range range;
    float multiplier = 1; // for the label
    int decimals = 0;
};

namespace AxleSettings {
extern const AxleSetting CAMBER, DISTANCE, DAMPER, SPRING, OFFSET, WIDTH, RADIUS;
}

void AddAxleHeadings(Object& parent);
// One setting's sliders side by side, under its name.
AxleSliders AddAxleSliders(Object& parent, const AxleSetting& setting);
