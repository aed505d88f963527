/*
 * Draws from a generator that each thread seeds for itself on first use, so no lock is needed.
 */
#include "Core/Random.h"

#include <random>

namespace Random {
namespace {

std::mt19937& Generator() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

int Range(int min, int max) {
    // The distribution includes both ends: Range(0, 3) gives 0, 1 or 2.
    return max <= min ? min : std::uniform_int_distribution(min, max - 1)(Generator());
}

float Range(float min, float max) {
    return min + (max - min) * std::uniform_real_distribution<float>()(Generator());
}

} // namespace Random
