// Saves drawing the world while a panel covers the whole screen.
#pragma once

#include "Engine/Render/Camera.h"
#include "Engine/Scene/Service.h"

namespace CameraState {

class CameraStateManager final : public SceneService<CameraStateManager> {
public:
    explicit CameraStateManager(Ref<Camera> camera) : _camera(std::move(camera)) {}

    void AddPanel() { SetCount(_count + 1); }
    void RemovePanel() { SetCount(_count - 1); }

private:
    void SetCount(int count);

    Ref<Camera> _camera;
    int _count = 0;
    LayerMask _cullingMask;
};

// On a full-screen panel: counts it while it is shown.
class CameraStatePanel final : public Component {
private:
    void OnEnabled() override;
    void OnDisabled() override;

    Ref<CameraStateManager> _registered;
};

} // namespace CameraState
