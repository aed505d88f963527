// What there is to draw in a view, and in which order and which calls.
#pragma once

#include "Engine/Render/Frustum.h"
#include "Engine/Render/Gl/MeshBuffer.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Passes/View.h"

class Decal;
class ReflectionProbe;

struct VisibleRenderer {
    const MeshRenderer* renderer;
    const Mesh* mesh; // the one for its distance
    float distance;   // from the eye to the nearest of its bounds

    // A length in the world, in the mesh's units.
    float ToLocal(float metres) const;
};

// The renderers of the view's layers that touch the frustum and are large enough to be seen.
void FindVisible(const View& view, const Frustum& frustum, std::vector<VisibleRenderer>& found);

class DrawList {
public:
    enum class Stage { Opaque, Markings, Transparent, OnTop };

    // Copies with equal keys can share a call.
    struct Key {
        Stage stage = Stage::Opaque;
        const Material* material = nullptr;
        const Mesh* mesh = nullptr;
        const ReflectionProbe* probe = nullptr;
        const MeshRenderer* lightmapped = nullptr;
        const Decal* decal = nullptr;
        bool mirrored = false;
        bool shadowed = false;
        bool lampLit = false;
        bool highlight = false;
        bool sharp = false; // spared by motion blur

        auto operator<=>(const Key&) const = default;
    };

    struct Call {
        Key key;
        size_t first, count;
        float distance;
    };

    void Clear() { _items.clear(); }
    void Add(Key key, const Mat4& transform, float distance);
    // Opaque things go near to far, so that hidden pixels are not shaded, and the rest far to near.
    void Finish();

    const std::vector<Call>& Calls() const { return _calls; }
    // With the program and the material already set.
    void Draw(const Call& call, Cull cull) const;
    // Of its first copy, for preparing the shaders and the mesh.
    void DrawFirstTriangle(const Call& call, Cull cull) const;

private:
    void SetCulling(const Call& call, Cull cull) const;

    struct Item {
        Key key;
        const Mat4* transform;
        float distance;
    };

    std::vector<Item> _items;
    std::vector<Call> _calls;
    std::vector<Gl::Placement> _placements;
    Gl::Instances _instances;
};
