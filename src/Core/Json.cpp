/*
 * Parses JSON text into values, writes them back, and reads typed fields out of them. ParseJson
 * scans the raw text with HasSaneShape and only then builds the value. The field readers go
 * through Find, which decides in one place what counts as absent and what is an error.
 */
#include "Core/Json.h"

#include "Core/Text.h"

#include <fmt/format.h>

namespace {

constexpr int MAX_DEPTH = 32;
// Keys are kept in a list, so an object's parsing time grows with the square of their number.
constexpr int MAX_KEYS_PER_OBJECT = 4096;

// Copying and writing a value recurse, so its shape is checked before it is built.
bool HasSaneShape(std::string_view text) {
    // One count per open bracket, plus a first entry for the top level. A stray closing bracket
    // pops that entry and empties the list, which is refused below. With it counted, 31 nested
    // levels pass and the 32nd fails.
    std::vector<int> keyCounts{0};
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so that \" does not end the string.
            i += c == '\\';
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            keyCounts.push_back(0);
        } else if (c == '}' || c == ']') {
            keyCounts.pop_back();
        } else if (c == ':' && ++keyCounts.back() > MAX_KEYS_PER_OBJECT) {
            return false;
        }
        if (keyCounts.empty() || keyCounts.size() > MAX_DEPTH)
            return false;
    }
    // Unclosed brackets get this far; the parser refuses them.
    return true;
}

// The result points into `object`, so it is valid only while that lives unchanged.
const Json* Find(const Json& object, const char* key, bool (Json::*hasType)() const) {
    if (!object.is_object())
        throw JsonTypeError(fmt::format("Expected an object with \"{}\"", key));
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    if (!(*found.*hasType)())
        throw JsonTypeError(fmt::format("\"{}\" must not be a {}", key, found->type_name()));
    return &*found;
}

template <class Integer>
void ReadInteger(const Json& object, const char* key, Integer& field) {
    using Limits = std::numeric_limits<Integer>;
    const Json* value = Find(object, key, &Json::is_number);
    if (!value)
        return;
    const double number = value->get<double>();
    // For int64_t, double(max) rounds up to 2^63, so the test must be >= to catch each value that
    // would overflow. In range, the value is read from the JSON again and not from the double,
    // which cannot hold 2^53 + 1. For int32_t, 3e9 becomes 2147483647.
    field = number >= double(Limits::max())   ? Limits::max()
            : number <= double(Limits::min()) ? Limits::min()
                                              : value->get<Integer>();
}

} // namespace

std::optional<Json> ParseJson(std::string_view text) {
    if (!HasSaneShape(text))
        return std::nullopt;
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return std::optional<Json>(std::in_place, std::move(value));
}

std::string WriteJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json JsonFloat(float value) {
    // The shortest digits that identify the float are read again as a double, which dump then
    // prints just as briefly. Infinity and NaN fail to parse and become 0.
    const double shortest = Text::ParseDouble(fmt::format("{}", value)).value_or(0);
    return !std::isfinite(value) || float(shortest) == value ? shortest : double(value);
}

void ReadField(const Json& object, const char* key, bool& field) {
    if (const Json* value = Find(object, key, &Json::is_boolean))
        field = value->get<bool>();
}

void ReadField(const Json& object, const char* key, int32_t& field) {
    ReadInteger(object, key, field);
}

void ReadField(const Json& object, const char* key, int64_t& field) {
    ReadInteger(object, key, field);
}

void ReadField(const Json& object, const char* key, float& field) {
    const Json* value = Find(object, key, &Json::is_number);
    if (!value)
        return;
    // A number such as 1e300 is a finite double but an infinite float, so the check follows the
    // conversion.
    const float number = float(value->get<double>());
    if (!std::isfinite(number))
        throw JsonTypeError(fmt::format("\"{}\" is out of range", key));
    field = number;
}

void ReadField(const Json& object, const char* key, double& field) {
    if (const Json* value = Find(object, key, &Json::is_number))
        field = value->get<double>();
}

void ReadField(const Json& object, const char* key, std::string& field) {
    if (const Json* value = Find(object, key, &Json::is_string))
        field = value->get<std::string>();
}

const Json& ArrayField(const Json& object, const char* key) {
    // Static, because the caller receives a reference that must outlive this call.
    static const Json EMPTY = Json::array();
    const Json* value = Find(object, key, &Json::is_array);
    return value ? *value : EMPTY;
}

const Json& ObjectField(const Json& object, const char* key) {
    static const Json EMPTY = Json::object();
    const Json* value = Find(object, key, &Json::is_object);
    return value ? *value : EMPTY;
}

Json ObjectOrItsText(const Json& object, const char* key) {
    Json entry = object.value(key, Json::object());
    if (!entry.is_string())
        return entry;
    const std::string text = entry.get<std::string>();
    // Text that does not parse becomes null and not an empty object, so Find throws on it later.
    return text.empty() ? Json::object() : ParseJson(text).value_or(Json());
}
