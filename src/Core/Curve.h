// A value that follows a few keys: torque over revs, money over time, a fade over seconds.
#pragma once

#include <initializer_list>
#include <vector>

class Curve {
public:
    struct Key {
        float x, y;
    };

    Curve() = default;
    // Keys are in order of x.
    Curve(std::initializer_list<Key> keys) : _keys(keys) {}
    explicit Curve(std::vector<Key> keys) : _keys(std::move(keys)) {}

    // Straight between keys, level beyond the first and the last; 0 without keys.
    float At(float x) const;

private:
    std::vector<Key> _keys;
};
