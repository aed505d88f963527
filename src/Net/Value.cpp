/*
 * Stores and looks up loosely typed values so that a missing key, an index past the end or a wrong
 * type reads as null instead of failing. Both subscript operators fall back to one shared null,
 * which lets lookups be chained and lets Matches compare without checking for a key first.
 */
#include "Net/Value.h"

namespace Net {

namespace {
// Handed out by reference, so it has to outlive every lookup.
const Value NOTHING;
}

const Value& Value::operator[](size_t index) const {
    const auto* array = If<Array>();
    return array && index < array->size() ? (*array)[index] : NOTHING;
}

size_t Value::Weight() const {
    // Covers the types held in place; only text, bytes and elements add more. An array of two
    // bools weighs three times sizeof(Value).
    size_t weight = sizeof(Value);
    if (const auto* text = If<std::string>())
        weight += text->size();
    else if (const auto* bytes = If<Bytes>())
        weight += bytes->size();
    else if (const auto* array = If<Array>())
        for (const Value& element : *array)
            weight += element.Weight();
    return weight;
}

bool Value::operator==(const Value& other) const {
    // The types must agree too: int32_t 1 differs from float 1.
    return _value == other._value;
}

Properties::Properties(std::initializer_list<std::pair<std::string_view, Value>> entries) {
    for (const auto& [key, value] : entries)
        Set(key, value);
}

const Value& Properties::operator[](std::string_view key) const {
    const auto found = _entries.find(key);
    return found == _entries.end() ? NOTHING : found->second;
}

void Properties::Set(std::string_view key, Value value) {
    _entries.insert_or_assign(std::string(key), std::move(value));
}

void Properties::Erase(std::string_view key) {
    if (const auto found = _entries.find(key); found != _entries.end())
        _entries.erase(found);
}

void Properties::Apply(const Properties& update) {
    for (const auto& [key, value] : update) {
        if (value.IsNull())
            _entries.erase(key);
        else
            Set(key, value);
    }
}

bool Properties::Matches(const Properties& wanted) const {
    // A null in `wanted` also matches a missing key, and an empty `wanted` matches anything.
    return std::all_of(wanted.begin(), wanted.end(),
                       [this](const auto& entry) { return (*this)[entry.first] == entry.second; });
}

size_t Properties::Weight() const {
    size_t weight = 0;
    for (const auto& [key, value] : _entries)
        weight += key.size() + value.Weight();
    return weight;
}

} // namespace Net
