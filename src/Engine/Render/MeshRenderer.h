// Draws one mesh with one material where its object is. Renderers that share both are drawn in one
// call, so share them wherever you can.
#pragma once

#include "Engine/Render/Material.h"
#include "Engine/Scene/Object.h"

class StaticBatch;

class MeshRenderer : public Component {
public:
    // Either may be null, and then nothing is drawn.
    MeshRenderer(MeshPtr mesh, MaterialPtr material)
        : material(std::move(material)), _mesh(std::move(mesh)) {}

    const MeshPtr& GetMesh() const { return _mesh; }
    void SetMesh(MeshPtr mesh);

    // Also right while inactive. Empty without a mesh.
    const Bounds& WorldBounds() const;

    MaterialPtr material;
    // Transparent materials never do.
    bool castsShadow = true;
    // Off for large things among many lamps, of which only the nearest few would light them.
    bool litByLamps = true;
    // Seen only as its shadow.
    bool shadowOnly = false;
    // Off for what must stay sharp: the player's own car.
    bool motionBlur = true;
    // Tinted with the selection's colour.
    bool highlighted = false;

    // Both distances are in metres from the camera, and shrink with the detail bias.
    MeshPtr farMesh;
    float farDistance = 100;
    float cullDistance = std::numeric_limits<float>::infinity();

    // An index into the Environment's lightmaps, and where in it the mesh's texture coordinates
    // lie: scale in xy, offset in zw.
    int lightmapIndex = -1;
    Vec4 lightmapScaleOffset{1, 1, 0, 0};
    // Where to ask which reflection probe applies, in place of the bounds' centre.
    Ref<Object> probeAnchor;

    // The live renderers that no StaticBatch holds, in no order.
    static const std::vector<MeshRenderer*>& Loose();

private:
    friend class StaticBatch;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnMoved() override;
    // The bounds and the batch wait for the next look at the world matrix.
    bool HearsEveryMove() const override { return false; }

    void SetBatch(StaticBatch* batch);
    void SetLoose(bool loose);

    MeshPtr _mesh;
    mutable Bounds _bounds;
    mutable uint64_t _boundsVersion = 0; // of the mesh; 0 when stale
    StaticBatch* _batch = nullptr;
    int _looseSlot = -1;
};
