// Chains pieces of track into a course. The same seed, count and piece set give the same course on
// every device, so the order of the draws is part of what clients agree on.
#pragma once

#include "Race/Course/ObjectLink.h"

// A piece set.
struct MapObjects {
    int32_t pricePerElement = 0;      // the reward for each piece of a finished course
    std::vector<std::string> objects; // asset keys; their order decides what a seed gives
};

class MapGenerator : public Component {
public:
    struct Setup {
        std::string checkpoint; // asset keys
        std::string finishPlate;
        Ref<Object> parentObject;
    };

    explicit MapGenerator(Setup setup);

    // Builds the whole course before it returns, but does not remove an earlier one. When a piece
    // cannot be made, the error is logged and what stands so far stays.
    void Generate(int32_t newSeed, int32_t newCount);
    void Generate();

    // Removes the course and sets the race back to its start.
    void Clear();
    void ReleaseCheckpoints();

    // The pieces in order, and then the finish plate.
    const std::vector<Ref<ObjectLink>>& Objects() const { return _objects; }

    std::shared_ptr<const MapObjects> mapObjects;
    Ref<Object> parentObject; // where the first piece goes
    int32_t seed = 0;
    int32_t count = 0; // of pieces

private:
    void OnDestroy() override { ReleaseCheckpoints(); }

    void Build();
    const std::string& GetRandomObject();
    int32_t DrawCheckpointGap();
    ObjectLink& PlacePiece(const std::string& key, const Object& anchor);
    void PlaceCheckpoint(const Object& anchor);

    std::string _checkpoint;
    std::string _finishPlate;
    std::optional<SeededRandom> _rand; // of the latest build
    std::vector<Ref<ObjectLink>> _objects;
    std::vector<Ref<Object>> _checkpoints;
};
