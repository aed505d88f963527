#include "App/Interface/CameraState.h"

namespace CameraState {

void CameraStateManager::SetCount(int count) {
    const int before = std::exchange(_count, count);
    if (!_camera)
        return;
    // Noted just before the camera is blanked, so that the blank is never taken for its own mask.
    if (before == 0)
        _cullingMask = _camera->layers;
    _camera->layers = count == 0 ? _cullingMask : LayerMask();
}

void CameraStatePanel::OnEnabled() {
    _registered = CameraStateManager::Instance;
    if (_registered)
        _registered->AddPanel();
}

void CameraStatePanel::OnDisabled() {
    if (_registered)
        std::exchange(_registered, nullptr)->RemovePanel();
}

} // namespace CameraState
