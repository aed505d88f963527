// Marks a track piece, and the places where the next one can join it.
#pragma once

#include "Core/Event.h"
#include "Engine/Scene/Object.h"
#include "Race/Course/SeededRandom.h"

class ObjectLink : public Component {
public:
    // The order of the exits decides which course a seed gives.
    explicit ObjectLink(std::vector<Ref<Object>> ends = {}) : _end(std::move(ends)) {}

    // Takes one draw. Null when the piece has no exits.
    Object* GetRandomEnd(SeededRandom& rand) {
        _chosenEnd = size_t(rand.Next(0, int32_t(_end.size())));
        if (_end.empty())
            return nullptr;
        OnEndChosen.Raise(_chosenEnd);
        return _end[_chosenEnd].Get();
    }

    size_t ChosenEnd() const { return _chosenEnd; }

    // Lets a fork close the ways that lead nowhere.
    Event<size_t> OnEndChosen;

private:
    std::vector<Ref<Object>> _end;
    size_t _chosenEnd = 0;
};
