// Marks a track piece, and the places where the next one can join it.
#pragma once

#include "Engine/Scene/Object.h"
#include "Race/Course/SeededRandom.h"

class ObjectLink : public Component {
public:
    // The order of the exits decides which course a seed gives.
    explicit ObjectLink(std::vector<Ref<Object>> ends = {}) : _end(std::move(ends)) {}

    // Takes one draw. Null when the piece has no exits.
    Object* GetRandomEnd(SeededRandom& rand) const {
        const auto index = size_t(rand.Next(0, int32_t(_end.size())));
        return _end.empty() ? nullptr : _end[index].Get();
    }

private:
    std::vector<Ref<Object>> _end;
};
