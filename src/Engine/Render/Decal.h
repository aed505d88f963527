// A sticker: a picture thrown along its object's +z onto the car paint below `target`, within a box
// around the object. Shown only while the decal setting is on.
#pragma once

#include "Engine/Render/Listed.h"
#include "Engine/Render/Texture.h"

class Decal : public Listed<Decal> {
public:
    Decal(TexturePtr texture, Vec3 size, Object* target)
        : texture(std::move(texture)), size(size), target(target) {}

    TexturePtr texture;
    Vec3 size;
    Ref<Object> target;
    Color color;
};
