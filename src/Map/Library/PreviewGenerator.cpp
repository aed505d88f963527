#include "Map/Library/PreviewGenerator.h"

#include "Core/Clock.h"
#include "Core/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Renderer.h"
#include "Map/Elements/ElementsIcons.h"

namespace MapConstructor {
namespace {

constexpr size_t CREATED_PER_FRAME = 15;
constexpr size_t DESTROYED_PER_FRAME = 250;
constexpr float FIELD_OF_VIEW = 60;
constexpr Color BACKGROUND = Color::Hex(0xEAF3FF);

// Times the stages of a picture, without the frames that they wait for.
class Stopwatch {
public:
    Routine WaitAFrame() {
        const double paused = Clock::Monotonic();
        co_await Wait::NextFrame();
        _start += Clock::Monotonic() - paused;
    }

    void Report(std::string_view stage) {
        const double now = Clock::Monotonic();
        Log::Info("{} time: {} ms", stage, int((now - std::exchange(_start, now)) * 1000));
    }

private:
    double _start = Clock::Monotonic();
};

void AddElement(const MapData& map, size_t position, Object& parent) {
    const Element* element = ElementsIcons::Instance().Build(map, position, &parent);
    if (!element)
        return;
    Object& object = element->GetObject();
    if (object.Name().starts_with("Checkpoint")) {
        object.SetActive(false);
        return object.Destroy();
    }
    object.SetLayer(Layer::MapPreview);
    // The scene's own car may be standing in the middle of the map.
    for (Collider* collider : object.GetAllInChildren<Collider>(Inactive::Include))
        collider->SetEnabled(false);
}

Bounds BoundsOf(const Object& parent) {
    Bounds bounds;
    for (const MeshRenderer* renderer : parent.GetAllInChildren<MeshRenderer>())
        bounds.Enclose(renderer->WorldBounds());
    return bounds.IsEmpty() ? Bounds::Around({}, {}) : bounds;
}

// From above one corner, as close as the whole box allows with a margin round it. Each corner must
// lie within the field of view, whatever the shape of the map: a long one is seen along its length.
Camera& AddCamera(Object& eye, const Bounds& bounds) {
    constexpr float MARGIN = 0.08f;      // of the picture's width, on each side
    constexpr float LEAST_DISTANCE = 10; // metres, for a map of nothing but checkpoints
    eye.SetRotation(FromEuler({45, -45, 0}));
    const float reach = std::tan(glm::radians(FIELD_OF_VIEW / 2)) * (1 - 2 * MARGIN);
    float distance = LEAST_DISTANCE;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point(corner & 1 ? bounds.max.x : bounds.min.x,
                         corner & 2 ? bounds.max.y : bounds.min.y,
                         corner & 4 ? bounds.max.z : bounds.min.z);
        const Vec3 offset = point - bounds.Center();
        const float across = glm::dot(offset, eye.Right()), up = glm::dot(offset, eye.Up());
        const float along = glm::dot(offset, eye.Forward());
        distance = std::max(distance, std::max(std::abs(across), std::abs(up)) / reach - along);
    }
    eye.SetPosition(bounds.Center() - eye.Forward() * distance);
    const Vec3 nearCorner(bounds.max.x, bounds.max.y, bounds.min.z);
    const Vec3 farCorner(bounds.min.x, bounds.min.y, bounds.max.z);

    const Assembly assembly; // or it would be the main camera for a moment
    Camera& camera = eye.Add<Camera>();
    camera.SetEnabled(false);
    camera.fieldOfView = FIELD_OF_VIEW;
    camera.nearClip = std::max(eye.PointToLocal(nearCorner).z - 5, 1.f);
    camera.farClip = std::max(eye.PointToLocal(farCorner).z + 10, 1.f);
    camera.layers = Layer::MapPreview;
    camera.background = BACKGROUND;
    camera.postProcessing = false;
    return camera;
}

} // namespace

PreviewGenerator& PreviewGenerator::Instance() {
    if (!_instance)
        _instance = Object::Create("Preview Generator").Add<PreviewGenerator>();
    return *_instance;
}

void PreviewGenerator::GenerateImage(MapData data, PreviewLoader::Receiver onCompleted) {
    if (!Renderer::IsAvailable())
        return;
    _requests.push_back({std::move(data), std::move(onCompleted)});
    if (!_inProcess)
        Start(WorkOffRequests());
}

Routine PreviewGenerator::WorkOffRequests() {
    _inProcess = true;
    for (; !_requests.empty(); _requests.pop_front()) {
        try {
            co_await Generate(_requests.front());
        } catch (const std::exception& exception) {
            Log::Exception("a map's thumbnail", exception);
            GetObject().DestroyChildren();
        }
        co_await Wait::NextFrame();
    }
    _inProcess = false;
}

Routine PreviewGenerator::Generate(const Request& request) {
    const MapData& map = request.data;
    Object& parent = GetObject().AddChild("Preview Map");
    parent.SetLayer(Layer::MapPreview);
    Log::Info("Map elements count: {}", map.elements.size());
    Stopwatch stopwatch;

    for (size_t i = 0; i < map.elements.size(); ++i) {
        if (i % CREATED_PER_FRAME == 0)
            co_await stopwatch.WaitAFrame();
        AddElement(map, i, parent);
    }
    stopwatch.Report("Elements load");
    co_await stopwatch.WaitAFrame();

    const Bounds bounds = BoundsOf(parent);
    stopwatch.Report("Bounds calculation");
    co_await stopwatch.WaitAFrame();

    const Camera& camera = AddCamera(GetObject().AddChild("Preview Camera"), bounds);
    Image picture = Renderer::Photograph(camera, IVec2(PreviewLoader::TEXTURE_WIDTH)).value();
    stopwatch.Report("Camera render");
    co_await stopwatch.WaitAFrame();

    // An object stays among the children until the end of the frame in which it is destroyed.
    while (!parent.Children().empty()) {
        for (size_t i = 0; i < std::min(parent.Children().size(), DESTROYED_PER_FRAME); ++i)
            parent.Children()[i]->Destroy();
        co_await stopwatch.WaitAFrame();
    }
    GetObject().DestroyChildren();
    stopwatch.Report("Elements destroy");
    co_await stopwatch.WaitAFrame();

    PreviewLoader::SaveImage(map, picture);
    stopwatch.Report("Image save");
    if (request.OnCompleted)
        request.OnCompleted(MakeTexture(std::move(picture), Texture::PICTURE));
}

} // namespace MapConstructor
