// Makes every networked object from the template of its asset key, and trims the cache of
// downloaded packs.
#pragma once

#include "Core/Files.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Service.h"

class AssetPool final : public Network::ObjectFactory {
public:
    Object* Instantiate(std::string_view key, Vec3 position, Quat rotation) override;
    void Destroy(Object* object) override;
};

// Once per run, removes the cached packs that have not been used for three weeks or that the game
// no longer knows. A pack counts as used when its file was last written or touched.
class AssetCacheSetup final : public PersistentService<AssetCacheSetup> {
public:
    static inline bool initialized = false;

    static Path Folder();

    // Whether the game still has a use for this file of the folder.
    std::function<bool(const Path&)> isReferenced = [](const Path&) { return true; };

private:
    void OnFirstFrame() override;
};
