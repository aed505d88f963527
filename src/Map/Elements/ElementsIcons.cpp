/*
 * Creates catalogue elements and renders their icons. Build and the public Create both go through
 * the private Create, which instantiates a template and loads a record into it. For an icon,
 * GetElementSprite creates a temporary element, gives it its icon settings, photographs it and
 * keeps the texture in _sprites, at the same index as the key in elements.
 */
#include "Map/Elements/ElementsIcons.h"

#include "Core/Log.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Renderer.h"

namespace MapConstructor {
namespace {

constexpr Vec3 VIEW_ANGLES{28, 38, 0};
constexpr float FIELD_OF_VIEW = 24;
constexpr float MARGIN = 1.06f;

// By the vertices: the corners of a box around a bend would leave most of the icon empty.
void Frame(Camera& camera, const Object& subject) {
    const Quat view = FromEuler(VIEW_ANGLES);
    std::vector<Vec3> points;
    Bounds seen;
    for (const MeshRenderer* renderer : subject.GetAllInChildren<MeshRenderer>()) {
        for (const Vertex& vertex : renderer->GetMesh()->Data().vertices) {
            // Turns the vertex into the camera's axes: x and y lie across the picture and z is
            // depth. The conjugate of a unit quaternion is its inverse.
            points.push_back(glm::conjugate(view) *
                             renderer->GetObject().PointToWorld(vertex.position));
            seen.Enclose(points.back());
        }
    }
    // How far from the middle a point may lie per unit of depth: tan(12°) / 1.06, or about 0.2005.
    // A point 2 to the side at the centre's depth needs a distance of about 9.97, and one that is
    // also 1 nearer to the camera needs 10.97. The largest need wins.
    const float slope = std::tan(FIELD_OF_VIEW / 2 * DEG_TO_RAD) / MARGIN;
    float distance = 1;
    for (const Vec3 point : points) {
        const Vec3 offset = point - seen.Center();
        distance =
            std::max(distance, std::max(std::abs(offset.x), std::abs(offset.y)) / slope - offset.z);
    }
    camera.fieldOfView = FIELD_OF_VIEW;
    camera.nearClip = distance / 10;
    // The centre was measured in the camera's axes, so the view rotation takes the position back
    // to the world.
    camera.GetObject().SetWorldPose({view * (seen.Center() - Axis::FORWARD * distance), view});
}

// Destroys the subject.
TexturePtr Photograph(Object& subject) {
    subject.SetLayer(Layer::MapPreview);
    auto& camera = subject.AddChild("Icon Camera").Add<Camera>();
    camera.SetEnabled(false);
    // The subject was just put on this layer, which keeps the rest of the scene out of the icon.
    camera.layers = Layer::MapPreview;
    camera.background = Colors::CLEAR;
    Frame(camera, subject);
    std::optional<Image> picture = Renderer::Photograph(camera, IVec2(ElementsIcons::ICON_SIZE));
    subject.SetActive(false);
    subject.Destroy();
    return picture ? MakeTexture(std::move(*picture), Texture::PICTURE) : nullptr;
}

} // namespace

ElementsIcons& ElementsIcons::Instance() {
    return Assets::Require<ElementsIcons>(ASSET_KEY);
}

// The parameter has been moved from, so the sizes come from the member, which must stay declared
// before _sprites. A key listed twice is found at its first position, as emplace does not replace.
ElementsIcons::ElementsIcons(std::vector<std::string> templateKeys)
    : elements(std::move(templateKeys)), _sprites(elements.size()) {
    for (size_t i = 0; i < elements.size(); ++i)
        _indices.emplace(elements[i], int32_t(i));
}

Element* ElementsIcons::Create(const ElementData& record, Object* parent) const {
    // Nothing wakes before it has its pose and its settings.
    const Assembly assembly;
    // An index outside the catalogue throws here, a negative one too, since it becomes a huge
    // size_t. Build checks first, so a map with unknown types still loads.
    Object* object = Assets::Instantiate(elements.at(size_t(record.index)), parent);
    if (!object)
        return nullptr;
    auto& element = object->Require<Element>();
    element.Load(record);
    return &element;
}

Element* ElementsIcons::Create(int32_t index, const Pose& pose) const {
    // Spans the pose as well: the inner Create's own Assembly ends before SetWorldPose is called.
    const Assembly assembly;
    Element* element = Create(ElementData{.index = index}, nullptr);
    if (element)
        element->GetObject().SetWorldPose(pose);
    return element;
}

Element* ElementsIcons::Build(const MapData& map, size_t position, Object* parent) const {
    const ElementData& record = map.elements[position];
    if (record.index >= 0 && record.index < std::ssize(elements))
        return Create(record, parent);
    Log::Info("Skipping element {}, because it have index {}, which is out of bounds of elements "
              "array [0..{}].",
              position, record.index, elements.size());
    return nullptr;
}

int32_t ElementsIcons::GetElementIndex(const std::string& element) const {
    const auto found = _indices.find(element);
    if (found == _indices.end())
        throw std::runtime_error("Can't find icon for element with GUID '" + element + "'.");
    return found->second;
}

TexturePtr ElementsIcons::GetElementSprite(const std::string& element) {
    const int32_t index = GetElementIndex(element);
    TexturePtr& sprite = _sprites[size_t(index)];
    // A failed attempt leaves the entry null, so the next request tries again.
    if (!sprite && Renderer::IsAvailable())
        if (Element* model = Create(index)) {
            model->SetData(model->IconData());
            sprite = Photograph(model->GetObject());
        }
    return sprite;
}

} // namespace MapConstructor
