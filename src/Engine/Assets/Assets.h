// Templates and shared data by key. All content is code: src/Content registers a function under
// each key, and the function runs when the asset is first needed.
#pragma once

#include "Engine/Scene/Object.h"

#include <typeindex>

namespace Assets {

// Only a networked template can be created at another player's request.
enum class Use { Local, Networked };

// Registering a key again replaces what it held.
void RegisterTemplate(std::string key, Template fill, Use use = Use::Local);
bool IsNetworked(std::string_view key);

// The new object is named after the key unless its template renames it. Null, with an error in the
// log, when the key is unknown or the template throws. Object::Destroy gives an instance back.
Object* Instantiate(std::string_view key, Object* parent = nullptr);
// At a pose in the world, which the components already see when they wake.
Object* Instantiate(std::string_view key, const Pose& pose, Object* parent = nullptr);

// Creates the instance in a later frame, as a child of `parent`. Nothing is created when the
// routine that awaits this is stopped first, or the parent is gone by then.
Task<Object*> InstantiateLater(std::string key, Ref<Object> parent);

namespace Untyped {
void Register(std::string key, std::type_index type, std::function<std::shared_ptr<void>()> make);
bool Has(std::string_view key, std::type_index type);
std::shared_ptr<void> Load(std::string_view key, std::type_index type);
} // namespace Untyped

// Data of any type: a catalogue, a piece set, a material, a sound. Each type has keys of its own.
template <class T>
void Register(std::string key, std::function<std::shared_ptr<T>()> make) {
    Untyped::Register(std::move(key), typeid(T), std::move(make));
}

template <class T>
bool Has(std::string_view key) {
    return Untyped::Has(key, typeid(T));
}

// Made on first use and then kept. Null, with an error in the log, when the key is unknown or the
// making fails.
template <class T>
std::shared_ptr<T> Load(std::string_view key) {
    return std::static_pointer_cast<T>(Untyped::Load(key, typeid(T)));
}

// Load, for data that the game cannot do without: throws in place of returning null.
template <class T>
T& Require(std::string_view key) {
    if (const std::shared_ptr<T> asset = Load<T>(key))
        return *asset;
    throw std::runtime_error("The asset '" + std::string(key) + "' is missing");
}

// Registers and loads in one, for things that many instances of a template share:
//     Assets::Shared<Mesh>("Gate", [] { return BuildGate(); })
template <class T, class Make>
std::shared_ptr<T> Shared(std::string_view key, Make make) {
    if (!Has<T>(key))
        Register<T>(std::string(key), std::move(make));
    return Load<T>(key);
}

// Forgets every key and lets go of everything loaded.
void Clear();

} // namespace Assets
