/*
 * Copies baked lightmaps into the scene's Environment and points the template's renderers and
 * lamps at the result. Merge does all of it, once on creation and again at each Scenes::OnLoaded
 * while the component is enabled. Install reuses an entry that is already there, so a repeated
 * merge finds the same places and adds nothing twice.
 */
#include "App/Graphics/PrefabLightmapData.h"

#include "Engine/Assets/Scenes.h"

namespace {

// While a scene is waking, its Environment may not be live yet.
Environment& SceneEnvironment() {
    Environment* found =
        Environment::Active() ? Environment::Active() : Object::Find<Environment>();
    return found ? *found : Object::Create("Environment").Add<Environment>();
}

} // namespace

void PrefabLightmapData::OnEnabled() {
    Scenes::OnLoaded.Subscribe(*this, &PrefabLightmapData::Merge);
}

void PrefabLightmapData::OnDisabled() {
    Scenes::OnLoaded.Unsubscribe(*this);
}

void PrefabLightmapData::Merge() {
    if (_baked.m_RendererInfo.empty())
        return;
    Environment& environment = SceneEnvironment();
    std::vector<int> offsets;
    for (size_t i = 0; i < _baked.m_Lightmaps.size(); ++i)
        offsets.push_back(Install(i, environment.lightmaps));

    const std::vector<TexturePtr>& directions = _baked.m_LightmapsDir;
    // One flag serves the whole environment, so the last merge decides it. A single null among our
    // direction maps turns it off.
    environment.directionalLightmaps =
        directions.size() == _baked.m_Lightmaps.size() &&
        std::find(directions.begin(), directions.end(), nullptr) == directions.end();

    for (const RendererInfo& info : _baked.m_RendererInfo)
        if (info.renderer) {
            // The baked index counts within our own list. If the scene already held three other
            // maps and we added two, offsets is {3, 4} and our index 1 becomes 4. An index outside
            // the list makes at() throw.
            info.renderer->lightmapIndex = offsets.at(size_t(info.lightmapIndex));
            info.renderer->lightmapScaleOffset = info.lightmapOffsetScale;
        }
    for (const LightInfo& info : _baked.m_LightInfo)
        if (info.light)
            info.light->baked = true;
}

int PrefabLightmapData::Install(size_t index, std::vector<Lightmap>& scene) const {
    const TexturePtr& color = _baked.m_Lightmaps[index];
    // The colour texture alone decides whether an entry is ours.
    for (int i = int(scene.size()) - 1; i >= 0; --i)
        if (scene[i].color == color)
            return i;
    const auto beside = [&](const std::vector<TexturePtr>& maps) {
        return maps.size() == _baked.m_Lightmaps.size() ? maps[index] : nullptr;
    };
    scene.push_back({color, beside(_baked.m_LightmapsDir), beside(_baked.m_ShadowMasks)});
    return int(scene.size()) - 1;
}
