#include "Map/Editor/Palette.h"

#include "Engine/Render/Camera.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/Elements/RoadEnds.h"
#include "Map/Elements/Undo.h"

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

} // namespace

Pose ElementsExplorer::SpawnPose(const Camera& camera, Vec3 grid) {
    if (std::optional<Pose> joined = JoinPose(camera))
        return *joined;
    return {SpawnPlace(camera.GetObject().WorldPose(), grid)};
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
    const Pose pose = SpawnPose(*Camera::Main(), _grid);
    if (Element* element = ElementsIcons::Instance().Create(elementIndex, pose))
        OnElementSpawn.Raise(*element);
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
