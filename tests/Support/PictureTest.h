// An engine that really draws, small and off screen, through a camera at the origin.
#pragma once

#include "Engine/Render/Camera.h"
#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Renderer.h"
#include "Support/EngineTest.h"

class PictureTest : public EngineTest {
public:
    static float Gap(Color a, Color b) { return glm::distance(a.ToVec4(), b.ToVec4()); }

    // Pixels of `b` are read at the places of `a`, so `b` must be at least as large. Gaps up to
    // 0.03 do not count as a change.
    static int ChangedPixels(const Image& a, const Image& b) {
        int changed = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                changed += Gap(a.At(x, y), b.At(x, y)) > 0.03f;
        return changed;
    }

protected:
    PictureTest() : EngineTest({Display::Offscreen, {160, 90}}) {}
    ~PictureTest() override {
        // Settings and keywords are global and would otherwise carry over into the next test of
        // the same process.
        GraphicsSettings::Current() = {};
        Keywords::Global() = {};
    }

    // A square that faces the camera.
    static MeshRenderer& Wall(Vec3 center, float size, Material material) {
        MeshData mesh;
        // Each corner serves twice: as it is for the texture coordinate, and centred and scaled
        // for the position. With size 2, corner (1, 0) lies at (1, -1). The normal points back
        // along the view.
        for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
            mesh.AddVertex({Vec3((corner - 0.5f) * size, 0), -Axis::FORWARD, corner});
        mesh.AddQuad(0, 1, 2, 3);
        Object& object = Object::Create("Wall");
        object.SetPosition(center);
        return object.Add<MeshRenderer>(MakeMesh(mesh), MakeMaterial(std::move(material)));
    }

    // Throws when there is no picture, which fails the test.
    static Image Frame() { return Renderer::Screenshot().value(); }

    // The pixel that a point of the world falls on.
    Color Seen(Vec3 point) const {
        const Image frame = Frame();
        const Vec3 pixel = camera.WorldToScreen(point);
        // Rows run opposite to the screen's y: in a picture 90 high, y = 0 is row 89. The point
        // must lie within the view.
        return frame.At(int(pixel.x), frame.height - 1 - int(pixel.y));
    }

    // Made after the base class is constructed, so the engine already exists.
    Camera& camera = Object::Create("Camera").Add<Camera>();
};
