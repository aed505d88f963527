// Keeps the player's own car sharp while the world and the other cars blur with speed.
#pragma once

#include "Engine/Render/MeshRenderer.h"

namespace CarMotionBlur {

class MotionBlurMeshManager;

// On a part of a car: stands for every renderer from there down.
class MotionBlurMesh : public Component {
private:
    friend class MotionBlurMeshManager;

    void OnCreate() override;
    void OnDestroy() override;

    std::vector<Ref<MeshRenderer>> _meshRenderers;
    Ref<MotionBlurMeshManager> _manager;
};

// On the car's top object.
class MotionBlurMeshManager : public Component {
public:
    void Add(MotionBlurMesh& mesh);
    void Remove(MotionBlurMesh& mesh);
    void SetState(bool forceDisable);
    bool IsMyCar() const;

private:
    void OnCreate() override;
    static void SetMesh(const MotionBlurMesh& mesh, bool forceDisable);

    std::vector<Ref<MotionBlurMesh>> _meshesToAdd;
};

} // namespace CarMotionBlur
