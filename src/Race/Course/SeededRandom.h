// Knuth's subtractive generator. Every client of a room builds its course from these numbers, so
// the sequence must never change by a bit.
#pragma once

#include <array>
#include <cstdint>

class SeededRandom {
public:
    explicit SeededRandom(int32_t seed);

    // In [0, 1).
    double Sample();
    // In [minValue, maxValue), or minValue when the two are equal. Always takes one draw.
    int32_t Next(int32_t minValue, int32_t maxValue);

private:
    int32_t Draw();

    std::array<int32_t, 56> _table{}; // slot 0 is never used
    size_t _a = 0;
    size_t _b = 21;
};
