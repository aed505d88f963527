// What the player can trade between looks and speed. Changes show in the next frame.
#pragma once

#include "Core/Event.h"
#include "Engine/Render/ScreenEffects.h"

struct GraphicsSettings {
    static GraphicsSettings& Current();

    static constexpr int INTRO_QUALITY = 0, LOW_QUALITY = 1, MEDIUM_QUALITY = 2, HIGH_QUALITY = 3;

    // Sets the shadows, puts the texture budget back to its default, and raises OnQualityChanged.
    void SetQualityLevel(int level);
    static inline Event<> OnQualityChanged;

    int qualityLevel = MEDIUM_QUALITY;
    int shadowMapSize = 1024; // 0 for no sun shadows
    float shadowDistance = 60;

    // How many of each texture's largest mipmaps go unused.
    int mipLimit = 0;
    // Ignored on a software rasteriser, which it stalls.
    bool anisotropicFiltering = true;
    // Beyond it, the textures that have gone unused the longest leave the graphics card.
    float textureBudgetMb = 512;

    int multisampling = 0; // samples per pixel; 0 for none
    float renderScale = 1; // of the world; the interface is always sharp
    bool decals = false;
    float detailBias = 1;

    // What cameras that follow the player's choice set their own switch to.
    bool postProcessing = true;
    // For cameras that have post-processing on.
    ScreenEffects effects;

    // The blurred world behind panels.
    struct PanelBlur {
        bool enabled = true;
        int downsample = 1; // each step halves the picture once more
        float maxUpdateRate = 50;
        int passes = 2;
    } panelBlur;
};
