/*
 * Keeps a checkpoint's markers in line with its kind and its place in the race order, and leaves a
 * burst behind when it is taken. RingMarker and KindMarker choose afresh from the Checkpoint on
 * the same object, both for UpdateType, which shows the markers, and for OnTake, which bursts
 * them. CheckpointDelete then clears the burst away.
 */
#include "Race/Checkpoints/CheckpointAnimation.h"

#include "Map/Elements/ConstructorOnly.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"

namespace Checkpoints {
namespace {

// In seconds, counted from the moment the copy is made.
constexpr float ANIMATION_LIFETIME = 5;

} // namespace

void CheckpointAnimation::OnFirstFrame() {
    // Another checkpoint added or removed may make this one the last, or no longer.
    if (const auto& manager = CheckpointManager::Instance)
        manager->OnCheckpointsChanged.Subscribe(*this, &CheckpointAnimation::UpdateType);
    UpdateType();
}

const CheckpointAnimation::Marker& CheckpointAnimation::RingMarker() const {
    return GetObject().Require<Checkpoint>().IsLast() ? _markers.finish : _markers.main;
}

// Null for a kind without a marker of its own, such as Simple: only the ring is shown and bursts
// then.
const CheckpointAnimation::Marker* CheckpointAnimation::KindMarker() const {
    const auto& checkpoint = GetObject().Require<Checkpoint>();
    switch (checkpoint.Type()) {
    case CheckpointType::Teleport: return &_markers.teleport;
    case CheckpointType::Transformation:
        return checkpoint.RandomCar() ? &_markers.random : &_markers.transformation;
    default: return nullptr;
    }
}

void CheckpointAnimation::UpdateType() {
    const Marker* shown = KindMarker();
    // In the editor the car itself stands in for it.
    if (shown == &_markers.transformation && MapConstructor::ConstructorOnly::IsInConstructor())
        shown = nullptr;
    // Compared by address, so a null `shown` switches off all three.
    for (const Marker* marker : {&_markers.teleport, &_markers.transformation, &_markers.random})
        marker->object->SetActive(marker == shown);
    const Marker& ring = RingMarker();
    for (const Marker* marker : {&_markers.main, &_markers.finish})
        marker->object->SetActive(marker == &ring);
}

void CheckpointAnimation::OnTake() {
    ActivateAnimation(RingMarker());
    // Asks KindMarker directly, so the editor's exception in UpdateType does not apply here.
    if (const Marker* marker = KindMarker())
        ActivateAnimation(*marker);
}

void CheckpointAnimation::ActivateAnimation(const Marker& marker) {
    // The pose is set before `taken` fills the copy, so the burst is built where the marker
    // stands.
    Object& copy = Object::Create("Taken " + marker.object->Name(), [&marker](Object& object) {
        object.SetWorldPose(marker.object->WorldPose());
        marker.taken(object);
    });
    copy.Add<CheckpointDelete>().Delete(ANIMATION_LIFETIME);
}

Routine CheckpointDelete::DeleteAfter(float seconds) {
    co_await Wait::Seconds(seconds);
    GetObject().Destroy();
}

} // namespace Checkpoints
