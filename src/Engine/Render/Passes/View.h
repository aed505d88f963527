// One picture to be drawn: by a camera, or by a face of a reflection probe.
#pragma once

#include "Engine/Render/Environment.h"

struct View {
    Pose eye;
    Mat4 projection;
    IVec2 size;
    LayerMask layers;
    std::optional<Color> background;
    Atmosphere atmosphere;
    float detailBias = 1;
    float shadowDistance = 0;
    bool toneMapping = true;
    bool staticOnly = false;
    // Alpha holds what the screen effects need to know of each pixel, in place of its coverage.
    bool marksEffects = false;

    // Of an opaque pixel that neither glows nor is spared by motion blur.
    float PlainAlpha() const { return marksEffects ? 0.5f : 1; }
    Mat4 WorldToClip() const { return projection * eye.Inverse().Matrix(); }
    // How many pixels something a metre long covers from a metre away.
    float PixelsPerRadian() const { return float(size.y) * 0.5f * projection[1].y; }
};
