// The screens that list the player's maps. Each is returned hidden.
#pragma once

#include "Content/Screens/Theme.h"

class MenuManager;

// The menu's: plays, edits, exports, shares and deletes. Its way back is the caller's to bind.
Theme::Page AddMapLibrary(Object& parent, MenuManager& menu);

// The lobby's. `onChosen` runs once ImportedMapsList::SelectedMapPath is set.
Object& AddMapChooser(Object& parent, std::function<void()> onChosen);
