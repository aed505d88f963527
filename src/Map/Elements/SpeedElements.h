// The kinds of element whose one setting says how fast their mover goes, or how hard their pad
// pushes.
#pragma once

#include "Map/Elements/ChoiceElement.h"
#include "Map/Motion/Movers.h"
#include "Map/Pads/Pads.h"

namespace MapConstructor::Elements {

// Its one choice runs over FORCES, and Value(0) reads that choice, so a booster's force is a place
// in the list: a new one starts at 1, which is element.medium.
class BoosterElement : public ChoiceElement {
public:
    explicit BoosterElement(MapElements::Booster& booster)
        : ChoiceElement({ListChoice("force", "element.force", FORCES, 1)}), _booster(booster) {}

private:
    static constexpr std::array FORCES{"element.low", "element.medium", "element.high",
                                       "element.extreme"};

    void Apply() override { _booster->force = Value(0); }

    Ref<MapElements::Booster> _booster;
};

// Holds all that the kinds below share; they differ only in the mover they take and in the key,
// label and starting place they hand up.
class MoverElement : public ChoiceElement {
protected:
    MoverElement(MapElements::Mover& mover, const char* key, const char* label, int32_t initial)
        : ChoiceElement({ListChoice(key, label, SPEEDS, initial)}), _mover(mover) {}

private:
    // The list begins with element.off, so the same word stands one place later here than in
    // FORCES: element.medium is 2, not 1.
    static constexpr std::array SPEEDS{"element.off", "element.low", "element.medium",
                                       "element.high", "element.extreme"};

    void Apply() override { _mover->speedIndex = Value(0); }

    Ref<MapElements::Mover> _mover;
};

struct MoveElement : MoverElement {
    explicit MoveElement(MapElements::Sign& sign) : MoverElement(sign, "s", "element.speed", 2) {}
};

struct PendulumElement : MoverElement {
    explicit PendulumElement(MapElements::Pendulum& pendulum)
        : MoverElement(pendulum, "speed", "element.speed", 2) {}
};

// Starts at 3, element.high, where its siblings start at 2.
struct TrapElement : MoverElement {
    explicit TrapElement(MapElements::Trap& trap) : MoverElement(trap, "s", "element.enabled", 3) {}
};

struct WindmillElement : MoverElement {
    explicit WindmillElement(MapElements::Windmill& windmill)
        : MoverElement(windmill, "speed", "element.speed", 2) {}
};

} // namespace MapConstructor::Elements
