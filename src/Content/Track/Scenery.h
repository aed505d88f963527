// Things that stand beside the road or float near it: they show speed and height, and say where
// the road goes.
#pragma once

#include "Content/Track/TrackBuilder.h"
#include "Core/Color.h"

namespace Scenery {

// These three carry their colours in their vertices, for TrackSurface::White.

// About 18 m tall, with its origin under the basket.
MeshData Balloon(Color color);
// About 8 m tall, standing on its origin.
MeshData Tree();
// A wooded rock whose meadow lies at the origin. Another `seed` gives another island.
MeshData Island(float radius, int seed);

// Spans the road in the piece's own colour.
void AddArch(TrackBuilder& builder, const TrackFrame& frame,
             Solidity solidity = Solidity::Decoration);

// A board on a post that faces -z and points right, or at a `side` of -1 left.
void AddChevronBoard(TrackBuilder& builder, const Pose& foot, float side,
                     Solidity solidity = Solidity::Decoration);
// Along the outside of every sharp bend of the path.
void SignBends(TrackBuilder& builder, const TrackPath& path);

// A few balloons and islands around a piece, well clear of everything built so far. None reaches
// behind its entry or beyond its end.
void Surround(TrackBuilder& builder, int seed);

} // namespace Scenery
