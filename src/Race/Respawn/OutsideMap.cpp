/*
 * Measures the course as a box and, about once a second, respawns the local player's car if it is
 * well outside. UpdateBounds joins the world bounds of the renderers under the course's objects;
 * the component on the car then asks the shared manager about its position.
 */
#include "Race/Respawn/OutsideMap.h"

#include "Engine/Multiplayer/NetView.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Time.h"
#include "Map/Elements/Element.h"
#include "Race/Course/StaticBatchingManager.h"
#include "Race/Respawn/Respawner.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace Checkpoints {
namespace {

constexpr float HEADROOM = 10'000;
constexpr float TOLERANCE = 20;
constexpr double CHECK_INTERVAL = 1;

// An object may be listed more than once; enclosing the same box again changes nothing.
std::vector<const Object*> CourseObjects() {
    std::vector<const Object*> objects;
    for (const auto* element : Object::FindAll<MapConstructor::Element>(Inactive::Include))
        objects.push_back(&element->GetObject());
    for (const auto& element : StaticBatching::StaticBatchingManager::staticElements)
        if (element)
            objects.push_back(&element->GetObject());
    // Where nothing has been batched, as in the editor's test drive: the start platform.
    for (const auto* element : Object::FindAll<StaticBatching::StaticElement>())
        objects.push_back(&element->GetObject());
    return objects;
}

} // namespace

void OutsideMapManager::UpdateBounds() {
    // Begins with an empty box at the origin, which keeps the origin inside whatever the course
    // encloses.
    _exactBounds = Bounds::Around({}, {});
    std::optional<Vec3> firstTop;
    for (const Object* object : CourseObjects()) {
        for (const auto* renderer : object->GetAllInChildren<MeshRenderer>(Inactive::Include)) {
            const Bounds& bounds = renderer->WorldBounds();
            _exactBounds.Enclose(bounds);
            if (!firstTop && !bounds.IsEmpty())
                firstTop = bounds.max;
        }
    }
    _bounds = _exactBounds;
    // Stretches the box 10,000 up from the first renderer that has a size, so a car high in the
    // air is still inside.
    if (firstTop)
        _bounds.Enclose(*firstTop + Axis::UP * HEADROOM);
    _initialized = true;
}

bool OutsideMapManager::IsTooFarOut(Vec3 position) const {
    // Both sides are squared: a car 19 from the box is left alone, one 21 away is not.
    return _initialized && _bounds.SqrDistance(position) > TOLERANCE * TOLERANCE;
}

void OutsideMap::OnEnabled() {
    if (!GetObject().Require<NetView>().IsOwner())
        SetEnabled(false);
}

void OutsideMap::OnFrame() {
    if (Time::Now() - _lastUpdateTime < CHECK_INTERVAL)
        return;
    _lastUpdateTime = Time::Now();
    const VehicleController* player = VehicleScene::ActiveVehicle();
    const auto& area = OutsideMapManager::Instance;
    // RespawnPlayer moves the active car whoever calls it, so another car's position must not set
    // it off.
    if (area && player && &player->GetObject() == &GetObject() &&
        area->IsTooFarOut(GetObject().Position()))
        Respawner::RespawnPlayer();
}

} // namespace Checkpoints
