// The baked light that a template carries. Wherever the template is placed, its lightmaps join the
// scene's and its renderers are pointed at them.
#pragma once

#include "Engine/Render/Environment.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/PointLight.h"

class PrefabLightmapData : public Component {
public:
    struct RendererInfo {
        Ref<MeshRenderer> renderer;
        int lightmapIndex = 0; // into m_Lightmaps
        Vec4 lightmapOffsetScale{1, 1, 0, 0};
    };

    struct LightInfo {
        Ref<PointLight> light;
    };

    struct Setup {
        std::vector<RendererInfo> m_RendererInfo;
        std::vector<TexturePtr> m_Lightmaps;
        // Each of these two counts only when it is as long as m_Lightmaps.
        std::vector<TexturePtr> m_LightmapsDir;
        std::vector<TexturePtr> m_ShadowMasks;
        std::vector<LightInfo> m_LightInfo;
    };

    explicit PrefabLightmapData(Setup baked) : _baked(std::move(baked)) {}

private:
    void OnCreate() override { Merge(); }
    void OnEnabled() override;
    void OnDisabled() override;

    void Merge();
    // Returns where the scene has that lightmap of ours.
    int Install(size_t index, std::vector<Lightmap>& scene) const;

    Setup _baked;
};
