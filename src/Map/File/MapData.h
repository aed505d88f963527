// The map document: what a map file holds, and what undo remembers. docs/map-format.md describes
// its JSON and its hashes, which maps that players already have depend on.
#pragma once

#include "Core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace MapConstructor {

// The same on every device. Counts UTF-16 units, and stops at a zero.
int32_t FixedStringHash(std::string_view text);

// A label for the library; it changes nothing about a race.
enum class MapGameMode : int32_t { Gauntlet = 0, FaceToFace = 1 };

// The integers are the truth. Turning them into floats and back can lose a thousandth, so whatever
// has not been moved must keep the ones it was read with.
struct ElementData {
    static constexpr int32_t CHECKPOINT_INDEX = 142;

    int32_t index = 0; // in the element catalogue
    glm::ivec3 p;      // position in millimetres
    glm::ivec3 r;      // Euler angles in thousandths of a degree
    std::string d;     // the element's own settings

    // Truncates instead of rounding: stored maps were hashed this way. Saturates; NaN gives 0.
    static glm::ivec3 VectorToVectorInt(Vec3 vector);

    Vec3 Position() const;
    Vec3 Rotation() const;
    int32_t GetHashCode() const;

    bool operator==(const ElementData&) const = default;
};

struct MapData {
    static constexpr size_t MAX_ELEMENTS = 20'000;

    std::string createdVersion;
    int32_t hash = 0; // what GetHash gave when the map was made
    Vec3 camPos;
    Quat camRot;
    MapGameMode gameMode = MapGameMode::Gauntlet;
    std::string password; // always empty
    std::string author;
    std::string name;
    std::string description;
    std::vector<ElementData> elements;

    // Covers the version, the author, the description and each element's type and pose.
    static int32_t HashFrom(std::string_view createdVersion, std::string_view author,
                            std::string_view description, const std::vector<ElementData>& elements);
    int32_t GetHash() const { return HashFrom(createdVersion, author, description, elements); }
    // Covers the camera and each element's settings too. It names the map's thumbnail.
    int32_t GetFullHash() const;

    // The last step in making a map: sets `hash`.
    MapData Sealed() &&;

    std::string ToJson() const;
    // Nothing when the text is no map document: not JSON, without a version, with a value of the
    // wrong type, or with more than MAX_ELEMENTS. The hash is not checked.
    static std::optional<MapData> FromJson(std::string_view text);

    bool operator==(const MapData&) const = default;
};

} // namespace MapConstructor
