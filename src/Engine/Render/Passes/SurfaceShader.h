// "surface.glsl" in all its variants, each compiled when first needed. A software rasteriser runs
// both sides of every branch, so whatever a surface does not use is left out of its variant.
#pragma once

#include "Engine/Render/Gl/Program.h"
#include "Engine/Render/Passes/DrawList.h"

#include <unordered_map>

class SurfaceShader {
public:
    static bool IsLit(const Material& material);
    static bool Reflects(const Material& material);

    // Before the surfaces of a view, with ViewUniforms::Constants.
    void SetConstants(const Gl::Defines& constants);
    // Sets the program, its uniforms and textures, the blending and the depth test.
    void Apply(const DrawList::Key& key, const View& view);

private:
    const Gl::Program& Variant(const DrawList::Key& key);

    Gl::Variants _variants{"surface.glsl"};
    Gl::Defines _constants;
    std::unordered_map<uint32_t, const Gl::Program*> _bySwitches; // under `_constants`
};
