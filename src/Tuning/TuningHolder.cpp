/*
 * Converts a tuning record to JSON text and back, refusing text that is too long, malformed or
 * overfull.
 */
#include "Tuning/TuningHolder.h"

#include "Core/Json.h"

std::optional<TuningHolder> TuningHolder::FromJson(std::string_view json) {
    // The length is checked before parsing: 32768 bytes are parsed, 32769 are not.
    const std::optional<Json> record = json.size() <= MAX_SIZE ? ParseJson(json) : std::nullopt;
    if (!record)
        return std::nullopt;
    TuningHolder holder;
    try {
        for (const Json& entry : ArrayField(*record, "tuners")) {
            TunerInfo& info = holder.tuners.emplace_back();
            ReadField(entry, "key", info.key);
            ReadField(entry, "value", info.value);
        }
    } catch (const JsonTypeError&) {
        return std::nullopt;
    }
    // With 65 entries the whole record is refused, not cut down to 64.
    return holder.tuners.size() <= MAX_TUNERS ? std::optional(holder) : std::nullopt;
}

std::string TuningHolder::ToJson() const {
    Json entries = Json::array();
    for (const TunerInfo& info : tuners)
        entries.push_back({{"key", info.key}, {"value", info.value}});
    return WriteJson({{"tuners", entries}});
}
