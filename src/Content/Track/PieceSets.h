// The pieces that courses are generated from.
#pragma once

#include "Content/Track/TrackPiece.h"

#include <span>

namespace PieceSets {

// The asset keys of the MapObjects, in the order that a room's "mapObIn" counts them.
inline constexpr std::array KEYS{"Easy Pieces", "Medium Pieces"};

// The order of each list decides which course a seed gives: change it and every level changes.
std::span<const PieceDesign> Easy();
std::span<const PieceDesign> Medium();

void Register();

} // namespace PieceSets
