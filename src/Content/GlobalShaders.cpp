/*
 * Registers a factory for the collection under ShaderWarmuper's key; it builds sample materials
 * that differ in shading, texture, metalness, blending and keywords.
 */
#include "Content/GlobalShaders.h"

#include "App/Graphics/ShaderWarmuper.h"
#include "Engine/Assets/Assets.h"

void RegisterGlobalShaders() {
    Assets::Register<ShaderCollection>(std::string(ShaderWarmuper::COLLECTION_KEY), [] {
        // One pixel is enough, since these samples stand for having a texture at all.
        const TexturePtr anyTexture = MakeTexture(Image(1, 1));
        // Built apart from the list because its keyword is set by a call.
        Material ghost;
        ghost.keywords.Set(Keywords::RESPAWNED, true);
        return std::make_shared<ShaderCollection>(ShaderCollection{{
            {},
            {.texture = anyTexture},
            {.metallic = 1},
            {.shading = Shading::Paint},
            {.shading = Shading::Glass},
            {.shading = Shading::Unlit},
            {.shading = Shading::Unlit, .texture = anyTexture, .blend = Blend::Alpha},
            ghost,
        }});
    });
}
