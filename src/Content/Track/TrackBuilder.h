// Turns paths, profiles and plain solids into the meshes of one piece of track. The generated
// courses and the map editor's elements are all made with it.
#pragma once

#include "Content/Track/TrackPath.h"
#include "Content/Track/TrackProfile.h"
#include "Engine/Render/Mesh.h"

#include <map>

// Shared by every instance of a piece.
struct TrackModel {
    std::map<TrackSurface, MeshPtr> surfaces;
    MeshPtr collision; // null when nothing is solid
    std::vector<Pose> exits;
};

enum class Solidity { Solid, Decoration };

class TrackBuilder {
public:
    void Sweep(const TrackPath& path, const TrackProfile& profile);

    // The mesh's texture coordinates are in metres.
    void Add(TrackSurface surface, const MeshData& mesh, const Mat4& transform = Mat4(1),
             Solidity solidity = Solidity::Solid);

    // Paints a band across the deck between two distances along the path.
    void Mark(TrackSurface surface, const TrackPath& path, float from, float to);

    // Where the road goes on to another piece, facing the way that it is driven.
    void Exit(const Pose& pose) { _exits.push_back(pose); }

    Bounds CalculateBounds() const;
    // Hands the meshes over, and leaves the builder empty.
    TrackModel Finish();

private:
    std::map<TrackSurface, MeshData> _surfaces;
    MeshData _collision;
    std::vector<Pose> _exits;
};
