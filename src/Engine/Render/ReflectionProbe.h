// The surroundings as seen from its object. Glossy surfaces inside its box mirror them in place of
// the sky, from when it has been rendered and for as long as it is enabled.
#pragma once

#include "Engine/Render/Listed.h"
#include "Engine/Render/Mesh.h"

class ReflectionProbe : public Listed<ReflectionProbe> {
public:
    static constexpr int FACES = 6;

    explicit ReflectionProbe(Vec3 size) : size(size) {}

    Bounds WorldBounds() const { return Bounds::Around(GetObject().Position() + center, size); }

    // The pictures are taken with the next frames that are drawn.
    void Render() { _facesDue = FACES; }
    int FacesDue() const { return _facesDue; }

    Vec3 size;
    Vec3 center;
    int resolution = 128;
    // Leaves out whatever no StaticBatch holds.
    bool staticOnly = false;
    int facesPerFrame = FACES;

private:
    friend class ProbePass;

    int _facesDue = 0;
    std::unique_ptr<GpuCopy> _gpuCopy;
};
