/*
 * Turns the course's pieces or the time driven into a base reward, then adds a bonus for each
 * other player.
 */
#include "Race/Finish/Rewards.h"

#include "App/ProjectKeys.h"

using namespace ProjectKeys;

namespace Rewards {
namespace {

int32_t WithCompany(double reward, int players) {
    // Summed as a double, so that a large product is clamped below instead of overflowing.
    const double total =
        std::trunc(reward) + std::max(players - 1, 0) * double(LEVEL_REGARD_PER_PLAYER);
    return int32_t(std::clamp<double>(total, 0, INT32_MAX));
}

} // namespace

int32_t ForCourse(int32_t pieces, int32_t pricePerElement, int players) {
    return WithCompany(double(pieces) * pricePerElement, players);
}

int32_t ForCustomMap(const MoneyCurve& money, float secondsDriven, int players) {
    const float x = secondsDriven / 60 * (money.maxTime / REGARD_MAX_TIME);
    const float reward = money.curve.At(x) / money.maxValue * REGARD_MAX_TIME_VALUE;
    // A zero maxValue gives infinity or NaN, and NaN would pass through the clamp; the bonus is
    // still paid.
    return WithCompany(std::isfinite(reward) ? reward : 0, players);
}

} // namespace Rewards
