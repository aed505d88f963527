// The JSON value type's name, without the cost of its definition.
#pragma once

#include <nlohmann/json_fwd.hpp>

using Json = nlohmann::ordered_json;
