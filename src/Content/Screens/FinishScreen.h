// The window that opens when the player has taken the last checkpoint.
#pragma once

#include "Content/Screens/RaceHud.h"
#include "Content/Screens/Theme.h"

class GenerationManager;
class MapGenerator;

// The frame of a finish window, for a race and for the editor's test drive: a hidden sheet that
// sounds the fanfare and brakes the car when it opens, and its panel under the chequered title.
struct FinishSheet {
    Theme::Sheet sheet;
    Theme::Widget<Ui::Image> panel;
};
FinishSheet AddFinishSheet(std::string name);

void AddFinishScreen(GenerationManager& builder, MapGenerator& generator, const Hud& hud,
                     Object& playersTable);
