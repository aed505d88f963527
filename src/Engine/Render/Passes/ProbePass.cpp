/*
 * Draws the faces that probes are still owed, a few per probe each frame, and copies each into the
 * probe's cube map. Update sets up a square view of 90 degrees, and DrawFace turns it along one
 * axis, has the scene drawn into a shared target and copies the result. Once the last face is in,
 * the mipmaps are made and the cube counts as finished, which is what ProbeFor looks for.
 */
#include "Engine/Render/Passes/ProbePass.h"

#include "Engine/Render/Gl/TextureCache.h"
#include "Engine/Render/Passes/ScenePass.h"

#include <bit>
#include <glm/ext/matrix_clip_space.hpp>

namespace {

// Forward and up for each face. Pictures have their bottom row first, so the cube holds the world
// upside down, and the shader looks it up that way.
constexpr std::pair<Vec3, Vec3> FACE_AXES[ReflectionProbe::FACES] = {
    {{1, 0, 0}, Axis::UP},   {{-1, 0, 0}, Axis::UP}, {{0, -1, 0}, {0, 0, 1}},
    {{0, 1, 0}, {0, 0, -1}}, {{0, 0, 1}, Axis::UP},  {{0, 0, -1}, Axis::UP}};

struct Cube : GpuCopy {
    explicit Cube(int size) : size(size) {
        glActiveTexture(GL_TEXTURE0 + ViewUniforms::PROBE);
        glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
        // The storage has every level down to one texel, as bit_width(256) = 9 covers 256 to 1.
        // Its size is fixed from here on, so another resolution needs a new Cube.
        glTexStorage2D(GL_TEXTURE_CUBE_MAP, int(std::bit_width(unsigned(size))), GL_RGBA8, size,
                       size);
        Gl::SetSampling(GL_TEXTURE_CUBE_MAP, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_CLAMP_TO_EDGE);
    }

    Gl::Handle texture{Gl::Kind::Texture};
    int size;
    // Stays true while the faces are taken again, so the probe remains in use with old and new
    // faces mixed.
    bool finished = false;
};

} // namespace

const ReflectionProbe* ProbePass::ProbeFor(const MeshRenderer& renderer) {
    // Where boxes overlap, the first finished probe in the list wins.
    for (const ReflectionProbe* probe : ReflectionProbe::All()) {
        const auto* cube = static_cast<const Cube*>(probe->_gpuCopy.get());
        if (cube && cube->finished &&
            probe->WorldBounds().Contains(renderer.probeAnchor ? renderer.probeAnchor->Position()
                                                               : renderer.WorldBounds().Center()))
            return probe;
    }
    return nullptr;
}

const ReflectionProbe* ProbePass::AnyProbe() {
    for (const ReflectionProbe* probe : ReflectionProbe::All())
        if (probe->_gpuCopy)
            return probe;
    return nullptr;
}

void ProbePass::Bind(const ReflectionProbe& probe, int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_CUBE_MAP, static_cast<const Cube&>(*probe._gpuCopy).texture);
}

void ProbePass::Update(ScenePass& scene, View view) {
    view.projection = glm::perspectiveLH_NO(PI / 2, 1.0f, 0.3f, 1000.0f);
    // A distance of 0 makes ShadowPass skip the shadow map.
    view.shadowDistance = 0;
    view.marksEffects = false;
    for (ReflectionProbe* probe : ReflectionProbe::All())
        for (int i = 0; i < probe->facesPerFrame && probe->_facesDue > 0; ++i)
            DrawFace(scene, view, *probe);
}

void ProbePass::DrawFace(ScenePass& scene, View& view, ReflectionProbe& probe) {
    const int size = std::clamp(probe.resolution, 16, 1024);
    // Reached only while faces are due, so a changed resolution waits for the next request.
    if (!probe._gpuCopy || static_cast<Cube&>(*probe._gpuCopy).size != size) {
        probe._gpuCopy = std::make_unique<Cube>(size);
        probe.Render();
    }
    // Counts down, so with six faces due face 5 comes first and face 0 last.
    const int face = --probe._facesDue;
    view.eye = {probe.GetObject().Position(),
                LookRotation(FACE_AXES[face].first, FACE_AXES[face].second)};
    view.size = IVec2(size);
    view.staticOnly = probe.staticOnly;
    scene.Draw(view, &_face);

    // Bound only after the drawing, which can bind other cubes to this unit. The copy reads the
    // framebuffer that the scene was just drawn into.
    Bind(probe, ViewUniforms::PROBE);
    glCopyTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, 0, 0, 0, 0, size, size);
    if (probe._facesDue == 0) {
        glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
        static_cast<Cube&>(*probe._gpuCopy).finished = true;
    }
}
