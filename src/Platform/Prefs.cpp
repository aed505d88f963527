/*
 * Keeps the preferences in one map in memory and saves it as a JSON object. Open replaces the map
 * with the file's contents, the setters change it and mark it as changed, and Flush writes it out
 * whole. FlushNowAndThen calls Flush at intervals, so a setter never touches the disk itself.
 */
#include "Platform/Prefs.h"

#include "Core/Clock.h"
#include "Core/Json.h"

namespace Prefs {
namespace {

constexpr size_t MAX_FILE_SIZE = 16 << 20;
constexpr double FLUSH_INTERVAL = 3; // seconds

using Value = std::variant<int, float, std::string>;

struct Store {
    Path file;
    std::map<std::string, Value, std::less<>> values;
    bool changed = false;
    // The last write failed and has been reported.
    bool failing = false;
    double lastFlush = 0;
} store;

template <class T>
const T* Find(std::string_view key) {
    const auto found = store.values.find(key);
    return found == store.values.end() ? nullptr : std::get_if<T>(&found->second);
}

void Set(std::string_view key, Value value) {
    const auto [entry, isNew] = store.values.try_emplace(std::string(key));
    // A new entry starts out as the int 0, so storing 0 under a new key would look like no change
    // without isNew.
    store.changed |= isNew || entry->second != value;
    entry->second = std::move(value);
}

// Fills the map directly instead of through Set, so loading does not count as a change. Booleans,
// nulls, arrays and nested objects are skipped, and the next write leaves them out.
void Take(const Json& document) {
    for (const auto& [key, value] : document.items()) {
        if (value.is_string())
            store.values[key] = value.get<std::string>();
        else if (value.is_number_integer())
            store.values[key] = int(std::clamp<double>(value.get<double>(), INT_MIN, INT_MAX));
        else if (value.is_number_float() && std::isfinite(value.get<float>()))
            store.values[key] = value.get<float>();
    }
}

std::string Serialize() {
    Json document = Json::object();
    for (const auto& [key, value] : store.values) {
        if (const float* number = std::get_if<float>(&value))
            document[key] = JsonFloat(*number);
        else
            document[key] = std::visit([](const auto& held) { return Json(held); }, value);
    }
    return WriteJson(document);
}

void SetAside(const Path& file) {
    std::error_code error;
    Path aside = file.string() + ".damaged";
    // Renaming would replace an earlier damaged copy, so this looks for a free name: .damaged,
    // then .damaged2, then .damaged3.
    for (int copy = 2; std::filesystem::exists(aside, error); ++copy)
        aside = fmt::format("{}.damaged{}", file.string(), copy);
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error("{} is damaged and cannot be moved, so nothing will be saved: {}", file.string(),
                   error.message());
        // Without a path Flush writes nothing, which keeps the damaged file from being
        // overwritten.
        store.file.clear();
    } else {
        Log::Warning("The preferences were damaged and have been kept as {}", aside.string());
    }
}

} // namespace

void Open(const Path& file) {
    store = {.file = file};
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return;
    const std::optional<Json> document =
        ParseJson(Files::ReadText(file, MAX_FILE_SIZE).value_or(""));
    if (document && document->is_object())
        Take(*document);
    else
        SetAside(file);
}

bool Has(std::string_view key) {
    return store.values.contains(key);
}

int GetInt(std::string_view key, int fallback) {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}
void SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}
void Remove(std::string_view key) {
    store.changed |= store.values.erase(std::string(key)) > 0;
}

bool Flush() {
    // Having nothing to write counts as success, also when no file is open.
    if (!store.changed || store.file.empty())
        return true;
    // Set before the outcome is known, so that FlushNowAndThen also waits out the interval after a
    // failed write instead of trying again every frame.
    store.lastFlush = Clock::Monotonic();
    const std::error_code error =
        Files::Write(store.file, AsBytes(Serialize()), Files::Access::OwnerOnly);
    store.changed = bool(error);
    // Only the first failure in a row is reported; a write that succeeds clears the flag, and the
    // next failure is reported again.
    if (!std::exchange(store.failing, bool(error)) && error) {
        Log::Error("Cannot save the preferences to {}: {}", store.file.string(), error.message());
        OnWriteFailed.Raise(error.message());
    }
    return !error;
}

void FlushNowAndThen() {
    if (store.changed && Clock::Monotonic() - store.lastFlush >= FLUSH_INTERVAL)
        Flush();
}

} // namespace Prefs
