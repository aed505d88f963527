// A car's whole tuning, as it is stored and as it travels to the other players.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TuningHolder {
    // Of the JSON text, in bytes.
    static constexpr size_t MAX_SIZE = 32 * 1024;
    static constexpr size_t MAX_TUNERS = 64;

    struct TunerInfo {
        std::string key;   // the tuner's name
        std::string value; // its JSON

        bool operator==(const TunerInfo&) const = default;
    };

    // Nothing when the text is not a record, or is too large to be one.
    static std::optional<TuningHolder> FromJson(std::string_view json);
    std::string ToJson() const;

    bool operator==(const TuningHolder&) const = default;

    std::vector<TunerInfo> tuners;
};
