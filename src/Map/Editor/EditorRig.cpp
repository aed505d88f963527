#include "Map/Editor/EditorRig.h"

#include "Engine/Render/Camera.h"
#include "Map/Drone/DroneManager.h"
#include "Platform/Screen.h"

namespace MapConstructor::Controllers {

void ControllersManager::OnCreate() {
    Vantor::Drone::DroneManager::Enable(_eye);
    Vantor::Drone::DroneManager::Instance->drone->LookAt(_target);
}

void AxisPlanes::OnLateFrame() {
    constexpr Vec2 PLACE(0.46f, 0.43f); // from the middle, in widths and heights of the view
    const Camera& camera = GetObject().Parent()->Require<Camera>();
    const float depth = camera.nearClip + 0.2f;
    const float height = 2 * depth * std::tan(camera.fieldOfView / 2 * DEG_TO_RAD);
    const float aspect = float(Screen::Size().x) / float(Screen::Size().y);
    GetObject().SetLocalPosition({PLACE * Vec2(aspect, 1) * height, depth});
    GetObject().SetLocalScale(Vec3(height));
    // As the middle of the view would show it: out here, perspective would skew the axes.
    const Quat towardsCorner = LookRotation(GetObject().LocalPosition());
    GetObject().SetLocalRotation(towardsCorner * glm::conjugate(GetObject().Parent()->Rotation()));
}

void EndlessGrid::OnLateFrame() {
    if (!Camera::Main())
        return;
    const Vec3 eye = glm::round(Camera::Main()->GetObject().Position() / _cell) * _cell;
    GetObject().SetPosition({eye.x, GetObject().Position().y, eye.z});
}

} // namespace MapConstructor::Controllers
