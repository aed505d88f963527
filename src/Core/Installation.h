// Where the programs' own files are, whatever the working directory.
#pragma once

#include "Core/Files.h"

Path InstalledAssets();

// The folder "gauntlet" in the XDG folder that `variable` names, or else in `belowHome`.
Path UserFolder(const char* variable, const char* belowHome);
