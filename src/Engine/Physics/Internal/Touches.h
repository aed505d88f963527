// Collects a step's contacts and trigger overlaps, and tells the listeners once the step is over
// and they are free to change the scene.
#pragma once

#include "Core/Ref.h"
#include "Engine/Physics/Contacts.h"

#include <map>
#include <set>
#include <vector>

class Fixture;

class Touches {
public:
    // The normal points from `second` to `first`.
    void NoteContact(const Fixture& first, const Fixture& second, const Contact& contact);
    void NoteOverlap(const Fixture& trigger, const Fixture& other);
    void Deliver();

private:
    using Pair = std::pair<uint64_t, uint64_t>; // of fixture ids, which keeps the order repeatable

    struct Touch {
        Ref<Collider> first, second;
        Vec3 relativeVelocity; // as `first` sees it
        std::vector<Contact> contacts;
    };

    static void Report(Touch& touch, bool began);

    std::map<Pair, Touch> _collisions, _overlaps;
    std::set<Pair> _lastPairs;
};
