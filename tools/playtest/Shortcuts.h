// The quick ways into the game that scripts, tests and benches share.
#pragma once

#include "Core/Files.h"
#include "Playthrough.h"

// An address on this machine where nothing answers.
inline constexpr const char* NO_SERVER = "127.0.0.1:9";

enum class Series { Easy, Medium };

// Marks the daily reward as taken, so that no finish brings up its popup or its money.
void TakeTodaysReward();

// From launch, through whatever comes first.
void GoToMenu(Playthrough& game);
// As the pause panel does.
void ExitToMenu(Playthrough& game);

// From the menu. Each returns with the curtain open and the car on the grid.
void StartLevel(Playthrough& game, Series series, int level);
void StartCourse(Playthrough& game, int seed, int pieces);
// Returns with the curtain open. No car comes for a map that cannot be raced.
void OpenMap(Playthrough& game, const Path& file);
void StartMap(Playthrough& game, const Path& file);
// Alone, where the menu's button would need a server.
void StartFreeDrive(Playthrough& game);
