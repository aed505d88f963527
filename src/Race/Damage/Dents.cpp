#include "Race/Damage/Dents.h"

namespace CarDamage {
namespace {

constexpr float LEAST_WEIGHT = 0.001f;
constexpr float MAX_SCRATCH = 0.7f;

float Weight(float magnitude, float sqrDistance) {
    return magnitude * 0.001f / std::pow(sqrDistance, magnitude * 0.5f);
}

} // namespace

float GenerateNoise(Vec3 place, const DamageSettings& settings) {
    const float noise = Clamp01((SimplexNoise(place * settings.noiseTile) + 1) * 0.5f);
    return Lerp(settings.minDistance, settings.maxDistance, noise);
}

float CollisionMagnitude(float speed, const DamageSettings& settings) {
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
    const Vec3 push =
        clampedTranslation * (surfaceDot * std::min(weight, clampedColMag * 0.01f) * massFactor);
    position = undamaged + ClampLength(position + push - undamaged, maxDistance);
    const float scratch = std::clamp(SqrLength(push) * 4 * scratchesFactor, 0.0f, MAX_SCRATCH);
    scratches += Vec4(Vec3(scratch), 1);
    return true;
}

} // namespace CarDamage
