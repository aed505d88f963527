// The rubber that all cars have left in the scene. The oldest gives way to the newest.
#pragma once

#include "Engine/Render/MeshRenderer.h"

class SkidMarks : public Component {
public:
    // A line across a mark.
    struct Edge {
        Vec3 center;
        Vec3 halfWidth; // to the right of the way it was laid
        float strength = 0;
    };

    // Made on first use.
    static SkidMarks& OfScene();
    static void Clean();

    void Add(const Edge& from, const Edge& to);

private:
    void OnLateFrame() override;
    void Show();

    // Marks are kept in small meshes, so that a new one sends little to the graphics card.
    std::vector<MeshRenderer*> _batches;
    size_t _current = 0;
    MeshData _growing;
    bool _changed = false;
};
