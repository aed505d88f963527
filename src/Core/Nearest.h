// Looks up a table by an index that came from outside.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

// The entry at `index`, or the first or last one when it lies outside. The table is not empty.
template <class Table>
const auto& Nearest(const Table& table, int64_t index) {
    return table[size_t(std::clamp<int64_t>(index, 0, std::ssize(table) - 1))];
}
