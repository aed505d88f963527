// How far the player has come in each series of numbered levels. A series goes by its piece set:
// 0 is the easy one, and any other the medium one.
#pragma once

#include "App/ProjectKeys.h"
#include "Platform/Prefs.h"

namespace LevelProgress {

inline const char* KeyOf(int pieceSet) {
    return pieceSet == 0 ? ProjectKeys::LEVEL_EASY_KEY : ProjectKeys::LEVEL_MEDIUM_KEY;
}

// The highest level that is open.
inline int Of(int pieceSet) {
    return std::max(Prefs::GetInt(KeyOf(pieceSet), 1), 1);
}

} // namespace LevelProgress
