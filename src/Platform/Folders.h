// Where the game's files are.
#pragma once

#include "Core/Files.h"

namespace Folders {

// What ships with the game: read only, found from any working directory.
Path Assets();
// The player's maps and preferences.
Path Data();
// Whatever can be made again.
Path Cache();
// The player's documents, as the desktop names them, or else the home folder: where a file goes
// when there is no dialog to ask.
Path Documents();

// Puts the data in `folder` and the cache below it, in place of the XDG folders.
void SetData(const Path& folder);

} // namespace Folders
