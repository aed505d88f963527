/*
 * Turns a map into JSON and back, and computes its hashes. Elements keep their positions and
 * rotations as whole thousandths, so these compare and hash exactly. HashFrom and GetFullHash both
 * build on HashOfTexts and GetHashCode; the second also takes in the camera and the elements'
 * settings. Sealed stores a hash in the map and ToJson writes it out, so a change to the
 * arithmetic would no longer match the files already saved.
 */
#include "Map/File/MapData.h"

#include "Core/Json.h"
#include "Core/Text.h"

#include <bit>

namespace MapConstructor {
namespace {

constexpr float ACCURACY = 1000;
constexpr uint32_t FACTOR = 23;

// 1.5 becomes 1500 and 0.0019 becomes 1, since the cast cuts off toward zero. NaN, which clamp
// cannot order, becomes 0. The clamp works in double because a float cannot hold INT32_MAX: it
// would round up to a value too large for the cast.
int32_t ToThousandths(float value) {
    const float thousandths = value * ACCURACY;
    return std::isnan(thousandths) ? 0
                                   : int32_t(std::clamp<double>(thousandths, INT32_MIN, INT32_MAX));
}

// Left shifts are done unsigned, so that they wrap; right shifts signed, so that they copy the
// sign.
uint32_t Left(int32_t value, int bits) {
    return uint32_t(value) << bits;
}
uint32_t Right(int32_t value, int bits) {
    return uint32_t(value >> bits);
}

uint32_t HashOf(glm::ivec3 v) {
    return uint32_t(v.x) ^ Left(v.y, 4) ^ Right(v.y, 28) ^ Right(v.z, 4) ^ Left(v.z, 28);
}

// Both zeros become 0, though their sign bits differ, and a NaN of whatever pattern takes the bits
// of infinity.
int32_t BitsOf(float value) {
    return value == 0 ? 0 : std::bit_cast<int32_t>(std::isnan(value) ? INFINITY : value);
}

uint32_t HashOf(Vec3 v) {
    return uint32_t(BitsOf(v.x)) ^ Left(BitsOf(v.y), 2) ^ Right(BitsOf(v.z), 2);
}

// An empty author or description adds nothing, not even a multiplication; the version counts even
// when it is empty.
uint32_t HashOfTexts(std::string_view version, std::string_view author,
                     std::string_view description) {
    uint32_t hash = uint32_t(FixedStringHash(version)) + 391;
    for (const std::string_view text : {author, description})
        if (!text.empty())
            hash = hash * FACTOR + uint32_t(FixedStringHash(text));
    return hash;
}

// Each step multiplies what came before, so the order of the elements matters.
int32_t WithElements(uint32_t hash, const std::vector<ElementData>& elements) {
    for (const ElementData& element : elements)
        hash = hash * FACTOR + uint32_t(element.GetHashCode());
    return int32_t(hash);
}

Json ToJson(glm::ivec3 v) {
    return {{"x", v.x}, {"y", v.y}, {"z", v.z}};
}
Json ToJson(Vec3 v) {
    return {{"x", JsonFloat(v.x)}, {"y", JsonFloat(v.y)}, {"z", JsonFloat(v.z)}};
}

Json ToJson(Quat q) {
    Json json = ToJson(Vec3(q.x, q.y, q.z));
    json["w"] = JsonFloat(q.w);
    return json;
}

template <class Vector>
void ReadXyz(const Json& json, Vector& vector) {
    ReadField(json, "x", vector.x);
    ReadField(json, "y", vector.y);
    ReadField(json, "z", vector.z);
}

ElementData ReadElement(const Json& json) {
    ElementData element;
    ReadField(json, "index", element.index);
    ReadXyz(ObjectField(json, "p"), element.p);
    ReadXyz(ObjectField(json, "r"), element.r);
    ReadField(json, "d", element.d);
    return element;
}

MapData ReadMap(const Json& json) {
    MapData map{.camRot = Quat(0, 0, 0, 0)};
    int32_t gameMode = 0;
    ReadField(json, "createdVersion", map.createdVersion);
    ReadField(json, "hash", map.hash);
    ReadXyz(ObjectField(json, "camPos"), map.camPos);
    ReadXyz(ObjectField(json, "camRot"), map.camRot);
    ReadField(ObjectField(json, "camRot"), "w", map.camRot.w);
    ReadField(json, "gameMode", gameMode);
    map.gameMode = MapGameMode(gameMode);
    ReadField(json, "password", map.password);
    ReadField(json, "author", map.author);
    ReadField(json, "name", map.name);
    ReadField(json, "description", map.description);
    for (const Json& element : ArrayField(json, "elements"))
        map.elements.push_back(ReadElement(element));
    return map;
}

} // namespace

// Even and odd UTF-16 units run through separate halves, up to the first zero unit, in unsigned
// arithmetic that may wrap. For "a" the first half becomes 5381 * 33 ^ 97 = 177604, and the second
// stays 5381. std::hash would not do: its results may differ between standard libraries, and these
// end up in files.
int32_t FixedStringHash(std::string_view text) {
    std::array<uint32_t, 2> halves{5381, 5381};
    const std::u16string units = Text::ToUtf16(text);
    for (size_t i = 0; i < units.size() && units[i] != 0; ++i)
        halves[i % 2] = halves[i % 2] * 33 ^ units[i];
    return int32_t(halves[0] + halves[1] * 1566083941u);
}

glm::ivec3 ElementData::VectorToVectorInt(Vec3 vector) {
    return {ToThousandths(vector.x), ToThousandths(vector.y), ToThousandths(vector.z)};
}

Vec3 ElementData::Position() const {
    return Vec3(p) / ACCURACY;
}
Vec3 ElementData::Rotation() const {
    return Vec3(r) / ACCURACY;
}

// The seed is what a start value of 17 grows into after three multiplications by FACTOR: 17 *
// 12167 = 206839. The settings in d are left out; GetFullHash adds them.
int32_t ElementData::GetHashCode() const {
    constexpr uint32_t SEED = 17 * FACTOR * FACTOR * FACTOR;
    return int32_t((HashOf(r) * FACTOR + HashOf(p)) * FACTOR + uint32_t(index) + SEED);
}

int32_t MapData::HashFrom(std::string_view createdVersion, std::string_view author,
                          std::string_view description, const std::vector<ElementData>& elements) {
    return WithElements(HashOfTexts(createdVersion, author, description), elements);
}

int32_t MapData::GetFullHash() const {
    uint32_t full = HashOfTexts(createdVersion, author, description);
    full = full * FACTOR + HashOf(camPos);
    full =
        full * FACTOR + (HashOf(Vec3(camRot.x, camRot.y, camRot.z)) ^ Right(BitsOf(camRot.w), 1));
    // And the settings, which change the look too. An element without any adds what it always did,
    // so that the pictures of such maps stay valid.
    for (const ElementData& element : elements) {
        full = full * FACTOR + uint32_t(element.GetHashCode());
        if (!element.d.empty())
            full = full * FACTOR + uint32_t(FixedStringHash(element.d));
    }
    return int32_t(full);
}

// Callable only on a map that is being given away, since it moves the contents into the result.
MapData MapData::Sealed() && {
    hash = GetHash();
    return std::move(*this);
}

// The using line is needed because this member's name hides the free functions called ToJson.
std::string MapData::ToJson() const {
    using MapConstructor::ToJson;
    Json json{{"createdVersion", createdVersion},
              {"hash", hash},
              {"camPos", ToJson(camPos)},
              {"camRot", ToJson(camRot)},
              {"gameMode", int32_t(gameMode)},
              {"password", password},
              {"author", author},
              {"name", name},
              {"description", description}};
    Json& records = json["elements"] = Json::array();
    for (const ElementData& element : elements)
        records.push_back({{"index", element.index},
                           {"p", ToJson(element.p)},
                           {"r", ToJson(element.r)},
                           {"d", element.d}});
    return WriteJson(json);
}

// Counts the elements before it builds any. A missing or null createdVersion gives nothing, and so
// does a field of the wrong type, by way of the JsonTypeError that the try around the whole body
// catches.
std::optional<MapData> MapData::FromJson(std::string_view text) try {
    const std::optional<Json> json = ParseJson(text);
    if (!json || ArrayField(*json, "elements").size() > MAX_ELEMENTS ||
        json->value("createdVersion", Json()).is_null())
        return std::nullopt;
    return ReadMap(*json);
} catch (const JsonTypeError&) {
    return std::nullopt;
}

} // namespace MapConstructor
