// Keeps textures on the graphics card, within the budget of the graphics settings.
#pragma once

#include "Engine/Render/Gl/Gl.h"
#include "Engine/Render/Texture.h"

namespace Gl {

// Uploads the texture when it is new or has changed. A shader reads its bytes as they are, with
// straight alpha and no conversion from sRGB.
void Bind(const Texture& texture, int unit);

// Ends a frame: while over budget, drops the textures that have gone unused the longest. Those of
// this frame always stay.
void TrimTextures();
size_t TextureBytes();

// Of the texture bound to `target`.
void SetSampling(GLenum target, GLenum minFilter, GLenum magFilter, GLenum wrap);

} // namespace Gl
