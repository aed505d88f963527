/*
 * Passes creation on to Assets with position and rotation put together, and logs an error when
 * asked to destroy null.
 */
#include "Vurevo/Session/AssetPool.h"

#include "Engine/Assets/Assets.h"

Object* AssetPool::Instantiate(std::string_view key, Vec3 position, Quat rotation) {
    return Assets::Instantiate(key, {position, rotation});
}

void AssetPool::Destroy(Object* object) {
    if (object)
        object->Destroy();
    else
        Log::Error("The object to destroy is null");
}
