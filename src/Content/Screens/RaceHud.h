// What a driver sees over the road. Every scene that has a car in it puts its HUD together from
// these.
#pragma once

#include "Content/Screens/Theme.h"

struct Hud {
    Object& root;
    Ref<Ui::Group> group;     // fades the whole of it, controls included
    Theme::Widget<> content;  // the safe area
    Theme::Widget<> standing; // a row at the top left
    Theme::Widget<> buttons;  // a row at the top right
};

// The driving controls with respawn, horn and look-back, and room for the rest.
Hud AddHud(Object* parent = nullptr);

void AddPlace(const Hud& hud);
void AddCheckpointCount(const Hud& hud);
// With the race time beside it, if wanted.
void AddCompass(const Hud& hud, bool withTime);

// The button, and the table that it opens. Returns the table's screen.
Object& AddPlayersTable(const Hud& hud);

// The button, and the panel that it opens. Behind it the race stands still, unless others are
// driving too. Returns a column for the scene's own lines and buttons.
Theme::Widget<> AddPausePanel(const Hud& hud, const char* respawnKey = "race.respawn");
