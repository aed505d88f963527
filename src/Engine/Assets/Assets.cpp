/*
 * Keeps two registries by key: functions that fill new objects, and functions that make shared
 * data, the latter split by C++ type. Instantiate runs a template each time it is called, while
 * Untyped::Load runs a maker once and keeps its result. Exceptions from either are logged and come
 * back as null.
 */
#include "Engine/Assets/Assets.h"

#include "Core/Log.h"

namespace Assets {
namespace {

struct TemplateEntry {
    Template fill;
    Use use;
};

struct DataEntry {
    std::function<std::shared_ptr<void>()> make;
    std::shared_ptr<void> loaded;
};

template <class Entry>
using ByKey = std::map<std::string, Entry, std::less<>>;

ByKey<TemplateEntry> templates;
std::map<std::type_index, ByKey<DataEntry>> data;

} // namespace

void RegisterTemplate(std::string key, Template fill, Use use) {
    templates[std::move(key)] = {std::move(fill), use};
}

bool IsNetworked(std::string_view key) {
    const auto found = templates.find(key);
    return found != templates.end() && found->second.use == Use::Networked;
}

Object* Instantiate(std::string_view key, Object* parent) {
    const auto found = templates.find(key);
    if (found == templates.end()) {
        Log::Error("There is no template with the asset key '{}'", key);
        return nullptr;
    }
    try {
        return &Object::Create(found->first, found->second.fill, parent);
    } catch (const std::exception& exception) {
        Log::Error("Cannot create '{}': {}", key, exception.what());
        return nullptr;
    }
}

Object* Instantiate(std::string_view key, const Pose& pose, Object* parent) {
    // While this lives, the components do not wake, so the pose is set before they can read it.
    const Assembly assembly;
    Object* instance = Instantiate(key, parent);
    if (instance)
        instance->SetWorldPose(pose);
    return instance;
}

// The key is a copy and the parent a Ref because both must outlast the caller's statement while
// the routine waits.
Task<Object*> InstantiateLater(std::string key, Ref<Object> parent) {
    co_await Wait::NextFrame();
    co_return parent ? Instantiate(key, parent.Get()) : nullptr;
}

void Untyped::Register(std::string key, std::type_index type,
                       std::function<std::shared_ptr<void>()> make) {
    // Replacing an entry also drops what it had loaded, so the next Load makes it anew; holders of
    // the old pointer keep theirs.
    data[type][std::move(key)] = {std::move(make), nullptr};
}

bool Untyped::Has(std::string_view key, std::type_index type) {
    return data[type].contains(key);
}

std::shared_ptr<void> Untyped::Load(std::string_view key, std::type_index type) {
    const auto found = data[type].find(key);
    if (found == data[type].end()) {
        Log::Error("There is no asset with the key '{}'", key);
        return nullptr;
    }
    // A std::map does not move its entries, so this reference holds even when the maker registers
    // or loads other keys.
    DataEntry& entry = found->second;
    try {
        if (!entry.loaded)
            entry.loaded = entry.make();
    } catch (const std::exception& exception) {
        Log::Error("Cannot load '{}': {}", key, exception.what());
    }
    // Still null after a failed attempt, so the next Load runs the maker again.
    return entry.loaded;
}

void Clear() {
    templates.clear();
    data.clear();
}

} // namespace Assets
