// The parts that the tuning shop swaps. Each is fitted to the shell, so one recipe serves every
// car.
#pragma once

#include "Content/Cars/Shell.h"

struct PartSlot {
    const char* name;
    const char* title; // a key of the string table
    // The first is what the car is sold with.
    std::array<void (*)(Panels&, const CarDesign&, const Shell&), 3> variants;
};

// Of its template.
std::string PartKey(const CarDesign& design, const PartSlot& slot, size_t variant);

extern const std::array<PartSlot, 4> PART_SLOTS;
