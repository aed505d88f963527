/*
 * Transfers an element's type, pose and settings between its record and the scene, and offers its
 * position and angles to the inspector. Load remembers both the record's integers and the pose
 * they produced, and Data compares against that pose to decide which integers can be written back
 * as they were. Creation and destruction keep the manager's list up to date.
 */
#include "Map/Elements/Element.h"

#include "Engine/Assets/Strings.h"
#include "Map/Elements/ConstructorManager.h"
#include "Map/Elements/Undo.h"

namespace MapConstructor {

void Element::OnCreate() {
    if (ConstructorManager::Instance)
        ConstructorManager::Instance->AddElement(*this);
}

void Element::OnDestroy() {
    // The link is empty if no manager existed at creation, or if the manager has already dropped
    // this element.
    if (_listedBy)
        _listedBy->RemoveElement(*this);
}

void Element::Load(const ElementData& record) {
    Init(record.index);
    GetObject().SetWorldPose({record.Position(), FromEuler(record.Rotation())});
    // Read back from the object, because Data compares with it exactly.
    _loadedPose = GetObject().WorldPose();
    _p = record.p;
    _r = record.r;
    SetData(record.d);
}

ElementData Element::Data() const {
    const Pose& pose = GetObject().WorldPose();
    ElementData record{_index, ElementData::VectorToVectorInt(pose.position), _r, GetData()};
    // Each axis is judged alone: after a move along x only, x is converted anew while y and z keep
    // their loaded integers. Unmoved elements thus do not drift through rounding.
    for (int axis = 0; axis < 3; ++axis)
        if (pose.position[axis] == _loadedPose.position[axis])
            record.p[axis] = _p[axis];
    // The angles are replaced together, since one rotation determines all three.
    if (pose.rotation != _loadedPose.rotation)
        record.r = ElementData::VectorToVectorInt(ToEuler(pose.rotation));
    return record;
}

std::vector<PropertieInfo> Element::GetPropertiesInfo() {
    Object& object = GetObject();
    const auto move = [&object](const PropertieValue& value) {
        PerformUndo(object.Position(), std::get<Vec3>(value));
        object.SetPosition(std::get<Vec3>(value));
    };
    const auto turn = [&object](const PropertieValue& value) {
        // Angles do not come back from a rotation exactly, so either form may show it unchanged.
        const Vec3 angles = std::get<Vec3>(value);
        if (angles == ToEuler(object.Rotation()) || FromEuler(angles) == object.Rotation())
            return;
        // The comparison was made above, so the step is recorded directly, before the rotation
        // changes.
        RememberMap();
        object.SetRotation(FromEuler(angles));
    };
    return {{Strings::Get("element.position"), PropertieType::Float3,
             [&object] { return object.Position(); }, move},
            {Strings::Get("element.angles"), PropertieType::Float3,
             [&object] { return ToEuler(object.Rotation()); }, turn}};
}

PropertieInfo Element::DropdownRow(std::string name, std::vector<std::string> options,
                                   std::function<int32_t()> get, std::function<void(int32_t)> set) {
    const auto choose = [get, set](const PropertieValue& value) {
        PerformUndo(get(), std::get<int32_t>(value));
        set(std::get<int32_t>(value));
    };
    return {std::move(name), PropertieType::Enum, get, choose, std::move(options)};
}

void Element::RememberMap() {
    // Where there is no undo system, changes simply go unrecorded.
    if (UndoSystem::Undo::Instance)
        UndoSystem::Undo::Instance->Remember();
}

} // namespace MapConstructor
