// The window that opens when the player has taken the last checkpoint.
#pragma once

#include "Content/Screens/RaceHud.h"

class GenerationManager;
class MapGenerator;

void AddFinishScreen(GenerationManager& builder, MapGenerator& generator, const Hud& hud,
                     Object& playersTable);
