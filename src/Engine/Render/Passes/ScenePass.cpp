/*
 * Collects what a view shows into a sorted list of draw calls and plays that list in two halves,
 * opaque and blended, with the sky in between. Begin must run first: it draws the shadow map,
 * chooses the lamps, binds the target and uniforms, and returns the light that the gathering
 * needs. Draw gathers what is visible, whereas Prepare gathers one call for each distinct look in
 * the scene and draws it into a single pixel. Both fill the same list, so neither can run inside
 * the other.
 */
#include "Engine/Render/Passes/ScenePass.h"

#include "Engine/Render/Decal.h"
#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Render/MeshDetail.h"
#include "Engine/Render/Passes/ProbePass.h"
#include "Engine/Render/StaticBatch.h"

#include <set>

namespace {

using Stage = DrawList::Stage;

// Transparency is asked first, so an opaque material is Opaque even if it is an overlay or has no
// depth test. Among the transparent ones, a missing depth test outranks the overlay.
Stage StageOf(const Material& material) {
    if (!material.IsTransparent())
        return Stage::Opaque;
    if (!material.depthTest)
        return Stage::OnTop;
    return material.overlay ? Stage::Markings : Stage::Transparent;
}

// How far a coarser mesh may stray without it showing.
float Tolerance(const VisibleRenderer& visible, const View& view) {
    // Half a pixel, turned into a length at the renderer's distance and then into the mesh's own
    // units. At distance 100 with 1000 pixels per radian and a bias of 1 that is 0.05; a bias of 4
    // halves it.
    constexpr float PIXELS = 0.5f;
    return visible.ToLocal(visible.distance * PIXELS /
                           (view.PixelsPerRadian() * std::sqrt(view.detailBias)));
}

bool IsGhost(const DrawList::Call& call) {
    return call.key.material->keywords.Has(Keywords::RESPAWNED);
}

bool HasLightmap(const MeshRenderer& renderer) {
    const Environment* environment = Environment::Active();
    return renderer.lightmapIndex >= 0 && environment &&
           size_t(renderer.lightmapIndex) < environment->lightmaps.size();
}

bool IsReachedBy(const MeshRenderer& renderer, std::span<const PointLight* const> lamps) {
    // A baked lamp is passed over where the renderer has a lightmap, so that its light is not
    // added twice. The distance is to the nearest point of the box, compared in squares to save
    // the root.
    return std::any_of(lamps.begin(), lamps.end(), [&](const PointLight* lamp) {
        return !(lamp->baked && HasLightmap(renderer)) &&
               renderer.WorldBounds().SqrDistance(lamp->GetObject().Position()) <
                   lamp->range * lamp->range;
    });
}

void Clear(const View& view) {
    // glClear leaves depths alone while the depth mask is off, and DrawSky turns it off.
    glDepthMask(GL_TRUE);
    // Without a background the old colors can stay, since the sky fills what the opaque surfaces
    // leave open.
    if (!view.background) {
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The color is multiplied by its alpha before it is stored.
    const Color color = *view.background;
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a,
                 color.a * view.PlainAlpha());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void DrawSky(const View& view, const Gl::Program& program) {
    Gl::UseFlatState();
    // The depth test keeps the sky off pixels that opaque surfaces have taken, and the sky writes
    // no depth of its own.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    ViewUniforms::Connect(program);
    // Only the eye's rotation goes in, not its position, because the result is a direction.
    program.Set("uClipToRay", glm::mat4_cast(view.eye.rotation) * glm::inverse(view.projection));
    program.Set("uAlpha", view.PlainAlpha());
    Gl::DrawScreen();
}

} // namespace

void ScenePass::Draw(const View& view, Gl::Target* target, int samples) {
    const Light light = Begin(view, target, samples);
    Gather(view, light);
    Clear(view);
    DrawCalls(view, true);
    if (!view.background)
        DrawSky(view, _sky.With(light.constants));
    DrawCalls(view, false);
    Gl::UseFlatState();
}

void ScenePass::Prepare(const View& view, Gl::Target* target, int samples) {
    const Light light = Begin(view, target, samples);
    GatherEverything(view, light);
    // Only after Begin, so that the shadow map is still drawn whole.
    glViewport(0, 0, 1, 1);
    _preparing = true;
    DrawCalls(view, true);
    DrawCalls(view, false);
    _preparing = false;
    glViewport(0, 0, view.size.x, view.size.y);
    Gl::UseFlatState();
    // The list goes first, because its calls point at the materials in _ghosts.
    _list.Clear();
    _ghosts.clear();
}

ScenePass::Light ScenePass::Begin(const View& view, Gl::Target* target, int samples) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Equal depths must pass: ghosts, decals and highlights are drawn again exactly where a
    // surface has already left its depth.
    glDepthFunc(GL_LEQUAL);
    // The braces are evaluated from left to right. The shadow map is drawn here, before the view's
    // own target is bound, because it binds a target itself.
    Light light{_shadows.Draw(view, ViewUniforms::SHADOW), ViewUniforms::ChooseLamps(view),
                ViewUniforms::Constants(view)};
    if (target)
        target->Begin({.size = view.size, .depth = true, .samples = samples});
    else
        Gl::Target::BeginScreen();
    _uniforms.Bind(view, light.shadow, light.lamps);
    _surfaces.SetConstants(light.constants);
    return light;
}

void ScenePass::Gather(const View& view, const Light& light) {
    // The loop below uses each material and mesh without a test, so FindVisible has to leave out
    // renderers that lack either.
    FindVisible(view, Frustum(view.WorldToClip()), _visible);
    // The identity only fills the place when there is no shadow; the test of light.shadow below
    // keeps it from being used.
    const Frustum shadowed(light.shadow ? light.shadow->worldToClip : Mat4(1));
    _list.Clear();
    MeshDetail detail;
    for (const VisibleRenderer& visible : _visible) {
        const MeshRenderer& renderer = *visible.renderer;
        if (renderer.shadowOnly)
            continue;
        const Material& material = *renderer.material;
        const Bounds& bounds = renderer.WorldBounds();
        const bool lit = SurfaceShader::IsLit(material);
        const bool probed = !view.staticOnly && SurfaceShader::Reflects(material);
        DrawList::Key key{
            .stage = StageOf(material),
            .material = &material,
            .mesh =
                &detail.Within(*visible.mesh, Tolerance(visible, view), MeshDetail::Use::Picture),
            .probe = probed ? ProbePass::ProbeFor(renderer) : nullptr,
            .lightmapped = lit && HasLightmap(renderer) ? &renderer : nullptr,
            .shadowed = lit && light.shadow && shadowed.Touches(bounds),
            .lampLit = lit && renderer.litByLamps && IsReachedBy(renderer, light.lamps),
            .sharp = view.marksEffects && !renderer.motionBlur};
        // Going by the far side puts a car ahead of the road that it stands on.
        const float distance = glm::distance(bounds.Center(), view.eye.position) +
                               (key.stage == Stage::Opaque ? glm::length(bounds.Extents()) : 0);
        const Mat4& transform = renderer.GetObject().WorldMatrix();
        _list.Add(key, transform, distance);
        // A decal is the same mesh drawn again with the decal in its key, hence the same transform
        // and distance.
        if (material.shading == Shading::Paint && key.stage == Stage::Opaque)
            AddDecals(key, renderer,
                      [&](const DrawList::Key& stuck) { _list.Add(stuck, transform, distance); });
        // A highlighted renderer is drawn twice, first as usual and then blended on top. The max
        // relies on the order of the Stage values: anything earlier is raised to Transparent,
        // anything later stays.
        if (renderer.highlighted) {
            key.stage = std::max(key.stage, Stage::Transparent);
            key.highlight = true;
            _list.Add(key, transform, distance);
        }
    }
    if (!view.staticOnly)
        _sprites.AddTo(_list, view);
    _list.Finish();
}

void ScenePass::GatherEverything(const View& view, const Light& light) {
    _list.Clear();
    _ghosts.clear();
    // What the shaders and their state see of a key: all but where it is and its mesh.
    using Look = std::tuple<Stage, const Material*, const Decal*, bool, int, bool, bool, bool>;
    std::set<Look> seen;
    const auto add = [&](const DrawList::Key& key, const Mat4& transform) {
        // The index stands in for the renderer, so that two renderers on the same lightmap count
        // as one look; -1 means none.
        const int lightmap = key.lightmapped ? key.lightmapped->lightmapIndex : -1;
        if (seen.emplace(key.stage, key.material, key.decal, key.probe != nullptr, lightmap,
                         key.shadowed, key.lampLit, key.highlight)
                .second)
            _list.Add(key, transform, 0);
    };
    // One twin for each material, so that renderers sharing a material also share its ghost and
    // the set can recognize the repeat.
    std::map<const Material*, const Material*> ghostOf;
    const auto ghost = [&](const Material& material) {
        const Material*& twin = ghostOf[&material];
        if (!twin) {
            // The calls keep pointers to these twins. A deque leaves its elements in place as it
            // grows at the end, where a vector would move them.
            twin = &_ghosts.emplace_back(material);
            _ghosts.back().keywords.Set(Keywords::RESPAWNED, true);
        }
        return twin;
    };
    const ReflectionProbe* anyProbe = ProbePass::AnyProbe();
    const bool lampsAround = !PointLight::All().empty();

    const auto consider = [&](const MeshRenderer& renderer) {
        if (!renderer.material || !renderer.GetMesh() || renderer.shadowOnly ||
            !view.layers.Has(renderer.GetObject().GetLayer()))
            return;
        const Material& material = *renderer.material;
        const Mat4& transform = renderer.GetObject().WorldMatrix();
        const bool lit = SurfaceShader::IsLit(material);
        const bool probed = !view.staticOnly && SurfaceShader::Reflects(material) && anyProbe;
        const DrawList::Key plain{.stage = StageOf(material),
                                  .material = &material,
                                  .mesh = renderer.GetMesh().get(),
                                  .lightmapped =
                                      lit && HasLightmap(renderer) ? &renderer : nullptr};
        // A state that cannot occur turns its pair into false and false, and the set drops the
        // repeat. With a shadow and a probe but no lamps, the eight rounds leave four looks.
        for (const bool shadowed : {false, lit && light.shadow})
            for (const bool lampLit : {false, lit && renderer.litByLamps && lampsAround})
                for (const bool reflects : {false, probed}) {
                    DrawList::Key key = plain;
                    key.shadowed = shadowed;
                    key.lampLit = lampLit;
                    key.probe = reflects ? anyProbe : nullptr;
                    add(key, transform);
                    if (material.shading == Shading::Paint && key.stage == Stage::Opaque)
                        AddDecals(key, renderer,
                                  [&](const DrawList::Key& stuck) { add(stuck, transform); });
                }
        DrawList::Key highlighted = plain;
        highlighted.stage = std::max(plain.stage, Stage::Transparent);
        highlighted.highlight = true;
        add(highlighted, transform);
        DrawList::Key ghostly = plain;
        ghostly.material = ghost(material);
        // Asked of the twin and not of the original, because the stage has to suit the material
        // that is drawn.
        ghostly.stage = StageOf(*ghostly.material);
        add(ghostly, transform);
    };
    if (!view.staticOnly)
        for (const MeshRenderer* renderer : MeshRenderer::Loose())
            consider(*renderer);
    for (const StaticBatch* batch : StaticBatch::All())
        for (const StaticBatch::Cell& cell : batch->Cells())
            for (const Ref<MeshRenderer>& member : cell.members)
                if (member && batch->Holds(*member))
                    consider(*member);
    if (!view.staticOnly)
        _sprites.AddEveryKind(_list);
    _list.Finish();
}

void ScenePass::AddDecals(const DrawList::Key& key, const MeshRenderer& renderer,
                          const std::function<void(const DrawList::Key&)>& add) {
    if (!GraphicsSettings::Current().decals)
        return;
    // Goes through every decal for each painted renderer, so the cheap tests come first. A decal
    // sticks only to renderers within its target, and only where the two boxes meet.
    for (const Decal* decal : Decal::All()) {
        if (!decal->texture || !decal->target || !renderer.GetObject().IsWithin(*decal->target))
            continue;
        const Bounds box = Bounds::Around(Vec3(0), decal->size)
                               .Transformed(decal->GetObject().WorldPose().Matrix());
        if (!box.Intersects(renderer.WorldBounds()))
            continue;
        // The copy keeps the surface's mesh and lighting, so the decal is lit like what it sticks
        // to.
        DrawList::Key stuck = key;
        stuck.stage = Stage::Markings;
        stuck.decal = decal;
        add(stuck);
    }
}

// So that a ghost shows its skin, and not its seats and axles through it.
void ScenePass::DrawGhostDepths(const View& view) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const DrawList::Call& call : _list.Calls())
        if (IsGhost(call)) {
            _surfaces.Apply(call.key, view);
            // Set after Apply, so that it holds whatever Apply chose for a blended material.
            glDepthMask(GL_TRUE);
            DrawCall(call);
        }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Plays one half of the list, and applies a surface only when something other than the mesh or its
// mirroring has changed since the last call.
void ScenePass::DrawCalls(const View& view, bool opaque) {
    DrawList::Key applied;
    bool metGhost = false;
    for (const DrawList::Call& call : _list.Calls()) {
        if ((call.key.stage == Stage::Opaque) != opaque)
            continue;
        // Before the first ghost, the depths of all ghosts are laid down, once. No ghost's key has
        // been applied until then, so the comparison below is bound to differ and the surface is
        // applied afresh after that pass.
        if (IsGhost(call) && !std::exchange(metGhost, true))
            DrawGhostDepths(view);
        // Copying these two over first takes them out of the comparison.
        applied.mesh = call.key.mesh;
        applied.mirrored = call.key.mirrored;
        if (std::exchange(applied, call.key) != call.key)
            _surfaces.Apply(call.key, view);
        DrawCall(call);
    }
}

void ScenePass::DrawCall(const DrawList::Call& call) const {
    if (_preparing)
        _list.DrawFirstTriangle(call, call.key.material->cull);
    else
        _list.Draw(call, call.key.material->cull);
}
