#include "Map/Editor/Palette.h"

#include "Engine/Assets/Strings.h"
#include "Engine/Render/Camera.h"
#include "Map/Drone/DroneManager.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/Elements/RoadEnds.h"
#include "Map/Elements/Undo.h"
#include "Platform/Screen.h"

namespace MapConstructor::ElementsManager {

ElementsExplorer::ElementsExplorer(ElementsUI& elementsUI, Vec3 grid)
    : _elementsUI(elementsUI), _grid(grid) {}

namespace {

// Closer than this, a piece begins where another ends.
constexpr float JOINED = 0.5f;
// An end that points up or down more steeply than this has no heading to go on along.
constexpr float STEEPEST_END = 80;

std::optional<float> Heading(Vec3 forward) {
    const Vec2 level(forward.x, forward.z);
    if (glm::length(level) < std::cos(STEEPEST_END * DEG_TO_RAD))
        return std::nullopt;
    return std::atan2(level.x, level.y) * RAD_TO_DEG;
}

// The part of the view that the editor's panels leave free, in shares of the screen from its bottom
// left corner: the palette is below it, the inspector on the right and the top bar above.
constexpr Vec2 CLEAR_LOW{0.12f, 0.32f}, CLEAR_HIGH{0.68f, 0.86f};

// How near the camera comes to a road's end that it follows.
constexpr float MIN_DEPTH = 30;

bool InClearView(const Camera& camera, Vec3 point) {
    const Vec3 onScreen = camera.WorldToScreen(point);
    const Vec2 share = Vec2(onScreen) / Vec2(Screen::Size());
    return onScreen.z > 0 && glm::all(glm::greaterThanEqual(share, CLEAR_LOW)) &&
           glm::all(glm::lessThanEqual(share, CLEAR_HIGH));
}

} // namespace

std::optional<Vec3> ElementsExplorer::FollowRoad(const Camera& camera, const Element& placed,
                                                 Vec3 joined) {
    const auto* road = placed.GetObject().Get<RoadEnds>();
    if (!road || road->Exits().empty())
        return std::nullopt;
    std::vector<Vec3> ends;
    for (const Pose& exit : road->Exits())
        ends.push_back((placed.GetObject().WorldPose() * exit).position);
    if (std::any_of(ends.begin(), ends.end(),
                    [&camera](Vec3 end) { return InClearView(camera, end); }))
        return std::nullopt;
    // The first end, brought to the middle of the clear part, as far off as the end that it
    // joined, so that a road which comes back towards the camera does not run into it.
    const Pose eye = camera.GetObject().WorldPose();
    const float depth = std::max(glm::dot(joined - eye.position, eye.Forward()), MIN_DEPTH);
    const Vec3 middle =
        camera.ScreenToRay((CLEAR_LOW + CLEAR_HIGH) / 2.0f * Vec2(Screen::Size())).direction;
    return ends.front() - (eye.position + middle * (depth / glm::dot(middle, eye.Forward())));
}

std::optional<Pose> ElementsExplorer::JoinPose(const Camera& camera) {
    const std::vector<RoadEnds*> roads = Object::FindAll<RoadEnds>();
    std::vector<Vec3> beginnings;
    for (const RoadEnds* road : roads)
        if (road->BeginsAtOrigin())
            beginnings.push_back(road->GetObject().Position());

    const Pose eye = camera.GetObject().WorldPose();
    std::optional<Pose> nearest;
    float nearestCloseness = 0;
    for (const RoadEnds* road : roads) {
        for (const Pose& exit : road->Exits()) {
            const Pose end = road->GetObject().WorldPose() * exit;
            const std::optional<float> heading = Heading(end.Forward());
            const Vec3 sight = end.position - eye.position;
            if (!heading || SqrLength(sight) > JOIN_DISTANCE * JOIN_DISTANCE ||
                !camera.Sees(end.position, 0) ||
                std::any_of(beginnings.begin(), beginnings.end(), [&](Vec3 beginning) {
                    return SqrLength(beginning - end.position) < JOINED * JOINED;
                }))
                continue;
            // The largest cosine is the smallest angle.
            const float closeness = glm::dot(eye.Forward(), Normalized(sight));
            if (!nearest || closeness > nearestCloseness) {
                nearest = Pose{end.position, AngleAxis(*heading, Axis::UP)};
                nearestCloseness = closeness;
            }
        }
    }
    return nearest;
}

Vec3 ElementsExplorer::SpawnPlace(const Pose& camera, Vec3 grid) {
    Vec3 place = camera * (Axis::FORWARD * SPAWN_DISTANCE);
    for (int axis = 0; axis < 3; ++axis)
        if (grid[axis] > 0)
            place[axis] = std::round(place[axis] / grid[axis]) * grid[axis];
    return place;
}

void ElementsExplorer::EnableElements(const ElementsGroup& group) {
    _elementsUI->GetObject().SetActive(true);
    _elementsUI->Open(group, *this);
    OnEnableElements.Raise();
}

void ElementsExplorer::SpawnElement(int32_t elementIndex) {
    UndoSystem::Undo::Instance->Remember();
    const Camera& camera = *Camera::Main();
    const std::optional<Pose> joined = JoinPose(camera);
    const Pose pose = joined ? *joined : Pose{SpawnPlace(camera.GetObject().WorldPose(), _grid)};
    Element* element = ElementsIcons::Instance().Create(elementIndex, pose);
    if (!element)
        return;
    OnElementSpawn.Raise(*element);
    // So that the next piece tapped carries the road on again.
    if (const std::optional<Vec3> follow =
            joined ? FollowRoad(camera, *element, joined->position) : std::nullopt;
        follow && Vantor::Drone::DroneManager::Instance)
        Vantor::Drone::DroneManager::Instance->drone->Glide(*follow);
}

void ElementsUI::OnCreate() {
    while (_pool.size() < INITIAL_POOL_SIZE)
        ReleasePooled(_blockPrefab(*_content));
}

void ElementsUI::Open(const ElementsGroup& group, ElementsExplorer& explorer) {
    _scrollView->ScrollToStart();
    Clear();
    for (const std::string& key : group.ElementsVisible()) {
        const auto element = ElementsIcons::Instance().GetElement(key);
        ElementBlock& block = GetPooled();
        block.GetObject().SetSiblingIndex(_usedBlocks.size());
        block.GetObject().SetName(key);
        _usedBlocks.emplace_back(block);
        block.count->SetText(std::to_string(_usedBlocks.size()));
        block.name->SetText(Strings::Get("tile." + key));
        block.image->texture = element.first;
        block.OnClick.Subscribe(
            explorer, [&explorer, index = element.second] { explorer.SpawnElement(index); });
    }
}

void ElementsUI::Clear() {
    for (const Ref<ElementBlock>& block : std::exchange(_usedBlocks, {}))
        ReleasePooled(*block);
}

ElementBlock& ElementsUI::GetPooled() {
    if (_pool.empty())
        return _blockPrefab(*_content);
    ElementBlock& block = *_pool.back();
    _pool.pop_back();
    block.GetObject().SetActive(true);
    return block;
}

void ElementsUI::ReleasePooled(ElementBlock& block) {
    block.ClearEvents();
    block.image->texture = nullptr;
    block.GetObject().SetActive(false);
    if (_pool.size() < MAX_POOL_SIZE)
        _pool.emplace_back(block);
    else
        block.GetObject().Destroy();
}

void GroupsUI::OnFirstFrame() {
    const std::vector<ElementsGroup>& groups = GlobalElementsGroup::Instance().Groups;
    for (const ElementsGroup& group : groups) {
        Ui::Button& button = _blockPrefab(GetObject(), group);
        button.OnClick.Subscribe(*this,
                                 [this, &group] { _elementsExplorer->EnableElements(group); });
        if (&group == &groups.front())
            button.Press();
    }
}

} // namespace MapConstructor::ElementsManager
