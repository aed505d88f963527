#include "App/Tools/MeshEffects.h"

namespace {

// Calls paint(colour, t), with t running from 0 at the leftmost vertex to 1 at the rightmost.
template <class Paint>
void PaintAcross(std::vector<Ui::Vertex>& vertices, Paint paint) {
    float left = INFINITY, right = -INFINITY;
    for (const Ui::Vertex& vertex : vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
    }
    for (Ui::Vertex& vertex : vertices)
        paint(vertex.color, InverseLerp(left, right, vertex.position.x));
}

} // namespace

void GradientAsColor::operator()(std::vector<Ui::Vertex>& vertices) const {
    PaintAcross(vertices, [this](Color& color, float t) { color = Lerp(first, second, t); });
}

void UVXAsColor::operator()(std::vector<Ui::Vertex>& vertices) const {
    PaintAcross(vertices, [](Color& color, float t) { color.r = std::trunc(t * 255) / 255; });
}
