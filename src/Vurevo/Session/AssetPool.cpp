#include "Vurevo/Session/AssetPool.h"

#include "Engine/Assets/Assets.h"
#include "Platform/Folders.h"

namespace fs = std::filesystem;

namespace {
constexpr std::chrono::seconds EXPIRATION_DELAY{1'814'400};
}

Object* AssetPool::Instantiate(std::string_view key, Vec3 position, Quat rotation) {
    return Assets::Instantiate(key, {position, rotation});
}

void AssetPool::Destroy(Object* object) {
    if (object)
        object->Destroy();
    else
        Log::Error("The object to destroy is null");
}

Path AssetCacheSetup::Folder() {
    return Folders::Cache() / "packs";
}

void AssetCacheSetup::OnFirstFrame() {
    if (std::exchange(initialized, true))
        return;
    const auto oldest = fs::file_time_type::clock::now() - EXPIRATION_DELAY;
    std::error_code error; // a cache that cannot be trimmed is merely larger
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder(), error))
        if (entry.last_write_time(error) <= oldest || !isReferenced(entry.path()))
            fs::remove_all(entry.path(), error);
}
