// JSON with its keys in the order written. Include this in source files; a header that only names
// the type includes Core/JsonFwd.h.
#pragma once

#include "Core/JsonFwd.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string_view>

// For untrusted text: nothing when it is not JSON or is nested absurdly deep.
std::optional<Json> ParseJson(std::string_view text);

// Compact, with malformed UTF-8 replaced.
std::string WriteJson(const Json& value);

// Writes 0.1f as 0.1 and not 0.10000000149011612, and still reads back bit for bit.
Json JsonFloat(float value);

struct JsonTypeError : std::runtime_error {
    using runtime_error::runtime_error;
};

// Each leaves `field` as it is when the key is missing or null, and throws JsonTypeError when
// `object` is none or the value has another type. Integers saturate; floats must be finite.
void ReadField(const Json& object, const char* key, bool& field);
void ReadField(const Json& object, const char* key, int32_t& field);
void ReadField(const Json& object, const char* key, int64_t& field);
void ReadField(const Json& object, const char* key, float& field);
void ReadField(const Json& object, const char* key, double& field);
void ReadField(const Json& object, const char* key, std::string& field);

// As ReadField; a missing key gives an empty array or object.
const Json& ArrayField(const Json& object, const char* key);
const Json& ObjectField(const Json& object, const char* key);

// An entry that holds an object, or the JSON text of one: a missing entry or an empty text gives
// an empty object. Anything else comes back as it is, or as null for text that is not JSON, for
// the readers above to refuse.
Json ObjectOrItsText(const Json& object, const char* key);
