/*
 * Turns a blow's speed into a magnitude, and magnitude and distance into a weight that decides
 * which vertices move and how far. Reaches rules out whole meshes by the same least weight that
 * Apply uses for one vertex. Packing and unpacking share one field order, so they must change
 * together.
 */
#include "Race/Damage/Dents.h"

#include <bit>

namespace CarDamage {
namespace {

constexpr float LEAST_WEIGHT = 0.001f;
constexpr float MAX_SCRATCH = 0.7f;

// Falls with distance to the power of the magnitude. At magnitude 2 it is 0.002 at a distance of 1
// and 0.0005 at 2, which is below LEAST_WEIGHT.
float Weight(float magnitude, float sqrDistance) {
    return magnitude * 0.001f / std::pow(sqrDistance, magnitude * 0.5f);
}

} // namespace

float GenerateNoise(Vec3 place, const DamageSettings& settings) {
    const float noise = Clamp01((SimplexNoise(place * settings.noiseTile) + 1) * 0.5f);
    return Lerp(settings.minDistance, settings.maxDistance, noise);
}

float CollisionMagnitude(float speed, const DamageSettings& settings) {
    // With the default settings a speed of 32 gives 64 here, and a magnitude of 4 to the power
    // 1.5, which is 8.
    const float energy = settings.damageFactor * (1 - settings.strength) *
                         std::min(speed, settings.maxCollisionMagnitude);
    return float(std::pow(double(0.5f * std::sqrt(std::max(energy, 0.0f))), 1.5));
}

float SurfaceDot(Vec3 normal, Vec3 direction, Vec3 toCar) {
    return Clamp01(glm::dot(normal, direction)) * (glm::dot(direction, toCar) + 1) * 0.5f;
}

bool DamageJob::Reaches(const Bounds& bounds) const {
    return SqrLength(clampedTranslation) > 0 &&
           Weight(clampedColMag, bounds.SqrDistance(localPos)) > LEAST_WEIGHT;
}

bool DamageJob::Apply(Vec3& position, Vec4& scratches, Vec3 undamaged, float maxDistance) const {
    const float weight = Weight(clampedColMag, SqrLength(position - localPos));
    if (weight <= LEAST_WEIGHT)
        return false;
    // The cap matters close to the blow, where the weight grows without bound.
    const Vec3 push =
        clampedTranslation * (surfaceDot * std::min(weight, clampedColMag * 0.01f) * massFactor);
    // Measured from the undamaged place, so repeated blows cannot add up to more than maxDistance.
    position = undamaged + ClampLength(position + push - undamaged, maxDistance);
    const float scratch = std::clamp(SqrLength(push) * 4 * scratchesFactor, 0.0f, MAX_SCRATCH);
    scratches += Vec4(Vec3(scratch), 1);
    return true;
}

namespace {

constexpr size_t FLOATS_PER_BLOW = 11;

} // namespace

Bytes PackBlows(std::span<const Blow> blows) {
    Bytes bytes;
    bytes.reserve(blows.size() * FLOATS_PER_BLOW * 4);
    for (const Blow& blow : blows) {
        const std::array<float, FLOATS_PER_BLOW> floats{
            blow.point.x, blow.point.y, blow.point.z, blow.normal.x, blow.normal.y,  blow.normal.z,
            blow.force.x, blow.force.y, blow.force.z, blow.limit,    blow.massFactor};
        for (const float value : floats)
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(uint8_t(std::bit_cast<uint32_t>(value) >> shift));
    }
    return bytes;
}

std::vector<Blow> UnpackBlows(ByteSpan bytes) {
    std::vector<Blow> blows;
    // A blow takes 44 bytes, so a shorter remainder is left unread.
    for (size_t at = 0; at + FLOATS_PER_BLOW * 4 <= bytes.size(); at += FLOATS_PER_BLOW * 4) {
        std::array<float, FLOATS_PER_BLOW> f{};
        for (size_t i = 0; i < FLOATS_PER_BLOW; ++i) {
            uint32_t bits = 0;
            for (size_t b = 0; b < 4; ++b)
                bits |= uint32_t(bytes[at + i * 4 + b]) << (8 * b);
            f[i] = std::bit_cast<float>(bits);
        }
        if (!std::ranges::all_of(f, [](float value) { return std::isfinite(value); }))
            break;
        blows.push_back({{f[0], f[1], f[2]},
                         {f[3], f[4], f[5]},
                         {f[6], f[7], f[8]},
                         std::max(f[9], 0.0f),
                         Clamp01(f[10])});
    }
    return blows;
}

} // namespace CarDamage
