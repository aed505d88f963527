// One row of the inspector: what an element tells about one of its settings.
#pragma once

#include "Core/Math.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace MapConstructor {

// The widget that shows a row.
enum class PropertieType { Bool, Enum, Float, Float2, Float3, Int, String };

// Holds the type that goes with the widget. An Enum's value is the index of its option.
using PropertieValue = std::variant<bool, int32_t, float, Vec2, Vec3, std::string>;

// The callbacks may be used for as long as their element exists.
struct PropertieInfo {
    std::string name;
    PropertieType type = PropertieType::Bool;
    std::function<PropertieValue()> getter;
    std::function<void(const PropertieValue&)> setter;
    std::vector<std::string> data; // an Enum's options
};

} // namespace MapConstructor
