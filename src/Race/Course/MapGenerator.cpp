/*
 * Builds a course from a seed by chaining pieces, each set at a randomly drawn exit of the one
 * before, with checkpoints at irregular gaps and the finish plate at the end. The draws share one
 * random generator, so equal seeds, counts and piece sets give the same course only as long as the
 * order of the draws is kept. Failures while building are thrown up to Generate, which logs them
 * and leaves standing what was already placed.
 */
#include "Race/Course/MapGenerator.h"

#include "App/ProjectKeys.h"
#include "Core/Log.h"
#include "Engine/Assets/Assets.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"

using namespace Checkpoints;

namespace {

Object& Made(Object* instance, const std::string& key) {
    if (!instance)
        throw std::runtime_error(fmt::format("'{}' could not be created", key));
    return *instance;
}

// Switched off at once, so that it does not count towards the course built next in this frame.
void Release(Object& object) {
    object.SetActive(false);
    object.Destroy();
}

} // namespace

MapGenerator::MapGenerator(Setup setup)
    : parentObject(setup.parentObject), _checkpoint(std::move(setup.checkpoint)),
      _finishPlate(std::move(setup.finishPlate)) {}

void MapGenerator::Generate(int32_t newSeed, int32_t newCount) {
    seed = newSeed;
    count = newCount;
    Generate();
}

void MapGenerator::Generate() {
    _rand.emplace(seed);
    // Drops the references only; the pieces themselves are destroyed by Clear, which has to run
    // first.
    _objects.clear();
    ReleaseCheckpoints();
    try {
        Build();
    } catch (const std::exception& error) {
        Log::Error("Cannot build the course for seed {}: {}", seed, error.what());
    }
}

void MapGenerator::Build() {
    const Object* anchor = &*parentObject;
    PlaceCheckpoint(*anchor);
    int32_t gap = DrawCheckpointGap();
    for (int32_t i = 0; i < count; ++i) {
        const std::string& key = GetRandomObject();
        anchor = PlacePiece(key, *anchor).GetRandomEnd(*_rand);
        if (!anchor)
            throw std::runtime_error(fmt::format("'{}' has no exit", key));
        // A gap of 2 lets pieces 0 and 1 pass and puts a checkpoint after piece 2. The last piece
        // gets none, because the finish plate that follows brings its own.
        if (gap != 0 || i == count - 1) {
            --gap;
        } else {
            PlaceCheckpoint(*anchor);
            gap = DrawCheckpointGap();
        }
    }
    // The plate's own checkpoint registers on its first frame, and so comes last.
    PlacePiece(_finishPlate, *anchor);
}

const std::string& MapGenerator::GetRandomObject() {
    if (!mapObjects || mapObjects->objects.empty())
        throw std::runtime_error("the piece set is empty");
    return mapObjects->objects[size_t(_rand->Next(0, int32_t(mapObjects->objects.size())))];
}

int32_t MapGenerator::DrawCheckpointGap() {
    return _rand->Next(ProjectKeys::MIN_CHECKPOINT_DISTANCE, ProjectKeys::MAX_CHECKPOINT_DISTANCE);
}

ObjectLink& MapGenerator::PlacePiece(const std::string& key, const Object& anchor) {
    Object& piece = Made(Assets::Instantiate(key, anchor.WorldPose()), key);
    ObjectLink* link = piece.Get<ObjectLink>();
    // Listed even without a link of its own, so that Clear removes it.
    _objects.emplace_back(link ? *link : piece.Add<ObjectLink>());
    if (!link)
        throw std::runtime_error(fmt::format("'{}' has no ObjectLink", key));
    return *link;
}

void MapGenerator::PlaceCheckpoint(const Object& anchor) {
    Object& checkpoint = Made(Assets::Instantiate(_checkpoint), _checkpoint);
    _checkpoints.emplace_back(checkpoint);
    // Registered at once, so the index follows the order of placing.
    checkpoint.Require<Checkpoint>().Add();
    checkpoint.SetPosition(anchor.Position());
}

void MapGenerator::Clear() {
    // Nothing has been built until the first Generate fills `_rand`.
    if (!_rand)
        return;
    ReleaseCheckpoints();
    // A piece may be gone from the scene already, hence the check on each link.
    for (const Ref<ObjectLink>& link : std::exchange(_objects, {}))
        if (link)
            Release(link->GetObject());
    // Also puts the progress back to index 0, so the next course begins with its start line taken.
    if (CheckpointManager::Instance)
        CheckpointManager::Instance->Clear();
}

void MapGenerator::ReleaseCheckpoints() {
    for (const Ref<Object>& checkpoint : std::exchange(_checkpoints, {}))
        if (checkpoint)
            Release(*checkpoint);
}
