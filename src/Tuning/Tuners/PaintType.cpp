/*
 * Fetches the shared list of paint types and keeps indices within it.
 */
#include "Tuning/Tuners/PaintType.h"

#include "Engine/Assets/Assets.h"

const PaintTypeManager& PaintTypeManager::Instance() {
    return Assets::Require<PaintTypeManager>(ASSET_KEY);
}

int PaintTypeManager::ClampIndex(int index) const {
    // With five types, 9 becomes 4 and -2 becomes 0.
    return std::clamp(index, 0, int(Types.size()) - 1);
}
