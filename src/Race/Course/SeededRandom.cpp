/*
 * Fills a table of 55 numbers from the seed, then makes each draw by subtracting one slot from
 * another and storing the result back, so every draw changes later ones.
 */
#include "Race/Course/SeededRandom.h"

#include <stdexcept>

namespace {

constexpr int32_t MODULUS = INT32_MAX;
constexpr int32_t SEED_CONSTANT = 161803398;
constexpr size_t SLOTS = 55;

// Large seeds overflow while the table is filled, and the wrapped value is part of the sequence.
int32_t WrappingDifference(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) - uint32_t(b));
}
int32_t Lift(int32_t value) {
    return value < 0 ? value + MODULUS : value;
}

} // namespace

SeededRandom::SeededRandom(int32_t seed) {
    int32_t mj = SEED_CONSTANT - (seed == INT32_MIN ? MODULUS : std::abs(seed));
    int32_t mk = 1;
    _table[SLOTS] = mj;
    for (size_t i = 1; i < SLOTS; ++i) {
        // 21 and 55 share no factor, so the steps 1 to 54 fill slots 1 to 54 once each.
        int32_t& slot = _table[21 * i % SLOTS];
        slot = mk;
        mk = Lift(WrappingDifference(mj, mk));
        mj = slot;
    }
    for (int pass = 0; pass < 4; ++pass)
        for (size_t i = 1; i <= SLOTS; ++i)
            _table[i] = Lift(WrappingDifference(_table[i], _table[1 + (i + 30) % SLOTS]));
}

int32_t SeededRandom::Draw() {
    _a = _a % SLOTS + 1;
    _b = _b % SLOTS + 1;
    const int32_t difference = WrappingDifference(_table[_a], _table[_b]);
    // Keeps the draw below MODULUS, and so Sample below 1.
    return _table[_a] = Lift(difference == MODULUS ? MODULUS - 1 : difference);
}

// A multiplication: dividing would round some draws differently.
double SeededRandom::Sample() {
    return Draw() * (1.0 / MODULUS);
}

int32_t SeededRandom::Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue)
        throw std::invalid_argument("minValue is greater than maxValue");
    // The span is taken in 64 bits, as it may not fit in 32. A sample of 0.5 in [0, 3) gives 1.
    return int32_t(minValue + int64_t(Sample() * double(int64_t(maxValue) - minValue)));
}
