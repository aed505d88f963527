// Where new elements come from: a bar of groups, and the tiles of the one that is open.
#pragma once

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/ScrollView.h"
#include "Map/Elements/Element.h"
#include "Map/Elements/ElementsGroup.h"

class Camera;

namespace MapConstructor::ElementsManager {

class ElementsUI;

class ElementsExplorer : public Component {
public:
    // Far enough to see a whole road across.
    static constexpr float SPAWN_DISTANCE = 20;
    // As far as a road's end is still a clear sight.
    static constexpr float JOIN_DISTANCE = 400;

    // `grid` holds the cell's sides. A side of 0 leaves that coordinate as it is.
    ElementsExplorer(ElementsUI& elementsUI, Vec3 grid = {});

    // A new element carries the road on from the open end that the camera looks at most directly,
    // facing the way that the road goes on there. It is turned about the vertical only. Ends that
    // another piece begins at, and those out of sight or further than JOIN_DISTANCE, do not
    // count.
    static std::optional<Pose> JoinPose(const Camera& camera);
    // Without such an end: the grid corner nearest to the point ahead of the camera.
    static Vec3 SpawnPlace(const Pose& camera, Vec3 grid);
    // When none of the ends of a piece just joined on at `joined` is in the part of the view that
    // the panels leave clear, how far the camera slides to bring one into the middle of it.
    static std::optional<Vec3> FollowRoad(const Camera& camera, const Element& placed, Vec3 joined);

    void EnableElements(const ElementsGroup& group);
    // In front of the camera, with its default settings. After one that joined a road, the
    // camera follows the road's end.
    void SpawnElement(int32_t elementIndex);

    Event<> OnEnableElements;
    Event<Element&> OnElementSpawn;

private:
    Ref<ElementsUI> _elementsUI;
    Vec3 _grid;
};

// One tile: a picture of the element, its place in the group and its name.
class ElementBlock : public Component {
public:
    ElementBlock(Ui::Image& image, Ui::Label& count, Ui::Label& name)
        : image(image), count(count), name(name) {}

    void Click() { OnClick.Raise(); }
    void ClearEvents() { OnClick.Clear(); }

    Ref<Ui::Image> image;
    Ref<Ui::Label> count;
    Ref<Ui::Label> name;
    Event<> OnClick;
};

// The tiles of the open group. They are kept for the next one.
class ElementsUI : public Component {
public:
    static constexpr size_t INITIAL_POOL_SIZE = 20, MAX_POOL_SIZE = 100;

    using BlockTemplate = std::function<ElementBlock&(Object& content)>;

    ElementsUI(Object& content, Ui::ScrollView& scrollView, BlockTemplate blockPrefab)
        : _content(content), _scrollView(scrollView), _blockPrefab(std::move(blockPrefab)) {}

    void Open(const ElementsGroup& group, ElementsExplorer& explorer);

private:
    void OnCreate() override;

    void Clear();
    ElementBlock& GetPooled();
    void ReleasePooled(ElementBlock& block);

    Ref<Object> _content;
    Ref<Ui::ScrollView> _scrollView;
    BlockTemplate _blockPrefab;
    std::vector<Ref<ElementBlock>> _usedBlocks;
    std::vector<Ref<ElementBlock>> _pool;
};

// Fills its object with a button for each group, and opens the first.
class GroupsUI : public Component {
public:
    using BlockTemplate = std::function<Ui::Button&(Object& content, const ElementsGroup&)>;

    GroupsUI(ElementsExplorer& elementsExplorer, BlockTemplate blockPrefab)
        : _elementsExplorer(elementsExplorer), _blockPrefab(std::move(blockPrefab)) {}

private:
    void OnFirstFrame() override;

    Ref<ElementsExplorer> _elementsExplorer;
    BlockTemplate _blockPrefab;
};

} // namespace MapConstructor::ElementsManager
