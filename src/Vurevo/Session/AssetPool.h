// Makes every networked object from the template of its asset key.
#pragma once

#include "Engine/Multiplayer/Network.h"

class AssetPool final : public Network::ObjectFactory {
public:
    Object* Instantiate(std::string_view key, Vec3 position, Quat rotation) override;
    void Destroy(Object* object) override;
};
