// Names that are safe as they stand in a path and in a web address.
#pragma once

#include <string_view>

// 1 to 64 letters, digits, dashes and underscores.
inline bool IsPlainName(std::string_view name) {
    constexpr std::string_view ALLOWED =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    return !name.empty() && name.size() <= 64 && name.find_first_not_of(ALLOWED) == name.npos;
}
