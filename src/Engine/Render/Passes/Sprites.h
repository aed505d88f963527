// Turns particles and blob shadows into meshes that face a view.
#pragma once

#include "Engine/Render/Passes/DrawList.h"

#include <deque>

class Sprites {
public:
    Sprites();

    // The meshes are valid until the next call.
    void AddTo(DrawList& list, const View& view);
    // One of each kind, where the list's transform puts it.
    void AddEveryKind(DrawList& list);

private:
    void AddBlobs(DrawList& list, const View& view);
    void AddParticles(DrawList& list, const View& view);
    const Mesh* Keep(MeshData data);

    Material _blob, _smoke, _spark;
    std::deque<Mesh> _meshes;
    size_t _meshesInUse = 0;
};
