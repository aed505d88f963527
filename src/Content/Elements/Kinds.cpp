/*
 * Turns a shape or a builder function into the template of an element. For most kinds, AddModel
 * puts the shared model on the object and returns the paintwork, which goes to the component that
 * offers the colour. Pipes, half pipes and caps instead register a template for each possible
 * piece up front, and give their element just the keys. The bends and sizes thus exist before an
 * instance asks for one.
 */
#include "Content/Elements/Kinds.h"

#include "Content/Elements/Roads.h"
#include "Content/Track/Gate.h"
#include "Content/Track/TrackLook.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/MeshRenderer.h"
#include "Map/Elements/CheckpointElement.h"
#include "Map/Elements/PipeElements.h"
#include "Map/Elements/RoadEnds.h"
#include "Map/Elements/SurfaceElements.h"

#include <fmt/format.h>

namespace Kinds {
namespace {

using namespace MapConstructor;
using namespace MapConstructor::Elements;
using Roads::Bend;

constexpr float LONG_RADIUS = 60;
constexpr float SHORT_RADIUS = 30;
constexpr int CAP_TYPES = 6;
constexpr float GATE_RADIUS = 10.5f;

// An instance is named after its template, and so finds the model that they all share.
Paintwork AddModel(Object& object, const Shape& shape, Hue hue = Hue::White) {
    const TrackModel& model = SharedModel(object.Name(), shape);
    Paintwork paintwork{.materials = ElementPalette(), .color = int32_t(hue)};
    for (const auto& [surface, mesh] : model.surfaces) {
        // Made without a material: painted surfaces get theirs from SetColor after the loop, the
        // others from the track right here.
        auto& renderer = object.Add<MeshRenderer>(mesh, nullptr);
        if (surface == TrackSurface::Paint)
            paintwork.renderers.push_back({renderer, Finish::Plain});
        else if (surface == TrackSurface::Kerb)
            paintwork.renderers.push_back({renderer, Finish::Banded});
        else
            renderer.material = TrackMaterial(surface);
    }
    // Has to follow the loop, because it works on the renderers gathered there. Plain and Snowable
    // pass no hue and so keep white paint.
    paintwork.SetColor(paintwork.color);
    if (model.collision)
        object.Add<MeshCollider>(model.collision);
    // Models without exits, such as a cube, get no road ends.
    if (!model.exits.empty())
        object.Add<RoadEnds>(model.exits);
    return paintwork;
}

// The position of a key in the result is the index that its shape was made from, so an element can
// go from a choice to a piece by index.
PieceKeys RegisterPieces(const std::string& name, size_t count,
                         const std::function<Shape(size_t)>& shapeOf) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < count; ++i) {
        // Gives "Pipe Left 0", "Pipe Left 1" and so on. AddModel uses the same name as the key of
        // the model.
        keys.push_back(fmt::format("{} {}", name, i));
        Assets::RegisterTemplate(keys.back(),
                                 [shape = shapeOf(i)](Object& piece) { AddModel(piece, shape); });
    }
    return std::make_shared<std::vector<std::string>>(std::move(keys));
}

PieceKeys RegisterBends(const std::string& name, Length length, float diameter, float arc,
                        Bend bend, float sign) {
    const bool isShort = length == Length::Short;
    // A short pipe offers only the first SHORT_PIPE_BENDS entries of PIPE_BENDS, so the order of
    // that list decides which angles it has.
    return RegisterPieces(name, isShort ? SHORT_PIPE_BENDS : PIPE_BENDS.size(), [=](size_t i) {
        return Roads::Pipe(diameter, arc, bend, sign * float(PIPE_BENDS[i]),
                           isShort ? SHORT_RADIUS : LONG_RADIUS);
    });
}

} // namespace

Template Plain(Shape shape) {
    return Fixed([shape](Object& object) { AddModel(object, shape); });
}

Template Colored(Hue hue, Shape shape) {
    // The model is built as the argument, so its renderers exist before the element is
    // constructed.
    return [=](Object& object) { object.Add<ColoredElement>(AddModel(object, shape, hue)); };
}

Template Snowable(Shape shape) {
    return [=](Object& object) {
        AddModel(object, shape);
        object.Add<SnowElement>();
    };
}

Template Surfaced(Hue hue, Shape shape) {
    return [=](Object& object) { object.Add<SnowColoredElement>(AddModel(object, shape, hue)); };
}

Template Pipe(const std::string& name, float diameter, float side) {
    const auto pieces = RegisterBends(name, Length::Long, diameter, 360, Bend::Side, side);
    return [=](Object& object) { object.Add<PipeElement>(ElementPalette(), pieces); };
}

Template HalfPipe(const std::string& name, Length length, float side) {
    // Captures by reference, which is fine because it is called only while the return value is
    // made; the template itself holds nothing but the three lists of keys.
    const auto bends = [&](const char* way, Bend bend, float sign) {
        return RegisterBends(name + way, length, Roads::BIG_PIPE, 180, bend, sign);
    };
    // Only the sideways set follows `side`. Up and down are the same bend with opposite signs, and
    // are alike for left and right half pipes.
    return [aside = bends(" Side", Bend::Side, side), up = bends(" Up", Bend::Up, 1),
            down = bends(" Down", Bend::Up, -1)](Object& object) {
        object.Add<PipeHalfElement>(ElementPalette(), aside, up, down);
    };
}

Template Cap(const std::string& name) {
    const auto caps = [&](const char* size, float diameter) {
        return RegisterPieces(name + size, CAP_TYPES,
                              [=](size_t type) { return Roads::PipeCap(diameter, int(type)); });
    };
    return [big = caps(" Big", Roads::BIG_PIPE), small = caps(" Small", Roads::SMALL_PIPE)](
               Object& object) { object.Add<CapElement>(ElementPalette(), big, small); };
}

Template Checkpoint() {
    return [](Object& object) {
        object.Add<CheckpointElement>();
        Gate::Add(object, GATE_RADIUS);
        // With a radius of 10.5 the box is 21 wide and 14.7 high, and its centre at 7.35 puts its
        // lower face on the ground.
        AddPickBox(object, {2 * GATE_RADIUS, 1.4f * GATE_RADIUS, 1}, {0, 0.7f * GATE_RADIUS, 0});
    };
}

Template Fixed(Template add) {
    return [add](Object& object) {
        add(object);
        object.Add<Element>();
    };
}

} // namespace Kinds
