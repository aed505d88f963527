/*
 * Paints a tiling picture of two cloud layers, each from its own height field. A field sums swells
 * and puffs from coarse to fine and is then normalized; its height serves as density, and its
 * slope along the sun's direction shapes the light. The random generator has a fixed seed, so the
 * same sun gives the same picture, but reordering the calls on a field changes it.
 */
#include "Engine/Render/Passes/CloudMap.h"

#include <random>

namespace {

// Must be a power of two, since At wraps with a bit mask: -1 becomes 511 and 512 becomes 0.
constexpr int SIZE = 512;

// Heights that wrap around at the edges.
class Relief {
public:
    float& At(int x, int y) { return _heights[(y & (SIZE - 1)) * SIZE + (x & (SIZE - 1))]; }

    // Rolling hills, `cells` of them across.
    void AddSwell(int cells, float height) {
        std::vector<float> knots(size_t(cells) * cells);
        for (float& knot : knots)
            knot = Next() * height;
        // `cells` must divide SIZE, as 8 does with steps of 64. With 13 the step would round down
        // to 39, and x / step + 1 would run past the end of `row`.
        const int step = SIZE / cells;
        // The remainder makes the knot after the last one the first again, which joins the edges.
        const auto knot = [&](int x, int y) { return knots[y % cells * cells + x % cells]; };
        std::vector<float> row(cells + 1);
        for (int y = 0; y < SIZE; ++y) {
            const float down = SmoothStep(float(y % step) / float(step));
            for (int x = 0; x <= cells; ++x)
                row[x] = Lerp(knot(x, y / step), knot(x, y / step + 1), down);
            for (int x = 0; x < SIZE; ++x)
                At(x, y) += Lerp(row[x / step], row[x / step + 1],
                                 SmoothStep(float(x % step) / float(step)));
        }
    }

    // Domes that press against each other as a cumulus's do, `cells` of them across.
    void AddPuffs(int cells, float height) {
        // Domes are gathered in a layer of their own, where the highest wins instead of adding up.
        // It starts at 0, so the negative values outside a dome's circle have no effect.
        Relief layer;
        const float step = float(SIZE) / float(cells);
        for (int cell = 0; cell < cells * cells; ++cell) {
            // The cells need not divide SIZE here: centres are not bound to whole pixels, and
            // domes that cross an edge wrap around through At.
            const Vec2 center = (Vec2(cell % cells, cell / cells) + Vec2{Next(), Next()}) * step;
            const float radius = step * (0.6f + 0.5f * Next());
            for (int y = int(center.y - radius); y <= int(center.y + radius); ++y)
                for (int x = int(center.x - radius); x <= int(center.x + radius); ++x) {
                    const Vec2 offset = (Vec2(x, y) - center) / radius;
                    layer.At(x, y) = std::max(layer.At(x, y), 1 - glm::dot(offset, offset));
                }
        }
        for (size_t i = 0; i < _heights.size(); ++i)
            _heights[i] += layer._heights[i] * height;
    }

    // To 0..1.
    void Normalize() {
        const auto [lowest, highest] = std::minmax_element(_heights.begin(), _heights.end());
        // Copied out first, because the loop overwrites the very elements that the iterators point
        // to.
        const float low = *lowest, span = *highest - low;
        for (float& height : _heights)
            height = (height - low) / span;
    }

    // Positive where the ground falls away along `step`.
    float Fall(int x, int y, IVec2 step) {
        return At(x - step.x, y - step.y) - At(x + step.x, y + step.y);
    }

private:
    float Next() { return float(_random() % 4096) / 4096; }

    std::vector<float> _heights = std::vector<float>(SIZE * SIZE);
    std::minstd_rand _random{7};
};

} // namespace

Image PaintCloudMap(Vec2 toSun) {
    Relief above;
    above.AddSwell(8, 1);
    above.AddSwell(16, 0.45f);
    above.AddPuffs(24, 0.26f);
    above.AddPuffs(56, 0.13f);
    above.AddSwell(128, 0.035f);
    above.Normalize();

    Relief below;
    below.AddSwell(8, 0.8f);
    below.AddPuffs(13, 0.75f);
    below.AddPuffs(31, 0.36f);
    below.AddPuffs(72, 0.14f);
    below.Normalize();

    // About three pixels towards the sun, rounded to whole ones: (0.6, 0.8) gives (2, 2).
    const IVec2 step(glm::round(toSun * 3.0f));
    Image map(SIZE, SIZE);
    auto byte = map.pixels.begin();
    // Denser cloud is darker: on level ground overhead, a height of 1 gives 1.3 - 0.75 = 0.55,
    // stored as 140, while 0.4 and below reach 255. Slopes push values outside 0..1, so they are
    // clamped before the cast to a byte.
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            for (const float value :
                 {above.At(x, y), 1.3f - above.At(x, y) * 0.75f + above.Fall(x, y, step) * 1.8f,
                  below.At(x, y), below.At(x, y) * 0.95f + 0.08f + below.Fall(x, y, step) * 1.5f})
                *byte++ = uint8_t(Clamp01(value) * 255);
    return map;
}
