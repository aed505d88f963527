// The typed values that properties, room events and remote calls carry. They come from other
// players, so a value of the wrong type reads as missing.
#pragma once

#include "Core/Bytes.h"
#include "Core/Math.h"

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Net {

class Value;
using Array = std::vector<Value>;

class Value {
public:
    using Variant = std::variant<std::monostate, bool, int32_t, float, double, std::string, Bytes,
                                 Vec3, Quat, Array>;

    Value() = default;
    Value(bool value) : _value(value) {}
    Value(int32_t value) : _value(value) {}
    Value(float value) : _value(value) {}
    Value(double value) : _value(value) {}
    Value(const char* value) : _value(std::string(value)) {}
    Value(std::string_view value) : _value(std::string(value)) {}
    Value(std::string value) : _value(std::move(value)) {}
    Value(Bytes value) : _value(std::move(value)) {}
    Value(Vec3 value) : _value(value) {}
    Value(Quat value) : _value(value) {}
    Value(Array value) : _value(std::move(value)) {}
    // An enumeration travels as its number.
    template <class Enum, class = std::enable_if_t<std::is_enum_v<Enum>>>
    Value(Enum value) : _value(int32_t(value)) {}

    bool IsNull() const { return _value.index() == 0; }

    // Without a copy; null when the value has another type.
    template <class T>
    const T* If() const {
        return std::get_if<T>(&_value);
    }

    // An enumeration is read from any number: check its range where that matters.
    template <class T>
    std::optional<T> As() const {
        const auto* value = If<std::conditional_t<std::is_enum_v<T>, int32_t, T>>();
        return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
    }

    // An element of an array; null past its end, or when this is no array.
    const Value& operator[](size_t index) const;

    const Variant& Content() const { return _value; }
    // Roughly the bytes it takes to hold.
    size_t Weight() const;

    bool operator==(const Value& other) const;

private:
    Variant _value;
};

// Named values of a room or a player, or an update to them: {{"rdy", true}, {"pg", 40}}.
class Properties {
public:
    using Map = std::map<std::string, Value, std::less<>>;

    Properties() = default;
    Properties(std::initializer_list<std::pair<std::string_view, Value>> entries);

    bool Has(std::string_view key) const { return _entries.contains(key); }
    // Null when missing.
    const Value& operator[](std::string_view key) const;

    template <class T>
    std::optional<T> Get(std::string_view key) const {
        return (*this)[key].As<T>();
    }
    template <class T>
    T Get(std::string_view key, T fallback) const {
        return Get<T>(key).value_or(std::move(fallback));
    }

    void Set(std::string_view key, Value value);
    void Erase(std::string_view key);
    // A null in the update removes its key.
    void Apply(const Properties& update);
    // Whether every one of `wanted` is here, with the same value.
    bool Matches(const Properties& wanted) const;

    bool IsEmpty() const { return _entries.empty(); }
    size_t Count() const { return _entries.size(); }
    size_t Weight() const;
    Map::const_iterator begin() const { return _entries.begin(); }
    Map::const_iterator end() const { return _entries.end(); }

    bool operator==(const Properties&) const = default;

private:
    Map _entries;
};

} // namespace Net
