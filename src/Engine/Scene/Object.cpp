/*
 * Keeps the scene tree and passes changes of transform, activity and lifetime down it. Moves only
 * mark poses stale, and a read works them out again, parents first. Activity is settled for the
 * whole subtree before World::Wake gets the affected components. Destroying dooms an object with
 * its components and children, and whatever is added to a doomed object afterwards is doomed as it
 * arrives.
 */
#include "Engine/Scene/Object.h"

#include "Core/TypeName.h"
#include "Engine/Scene/World.h"

#include <fmt/format.h>

Assembly::Assembly() {
    World::OpenAssembly();
}
Assembly::~Assembly() {
    World::CloseAssembly();
}

Object::Object(std::string name, Object* parent) : _name(std::move(name)), _parent(parent) {
    if (parent) {
        _layer = parent->_layer;
        _active = parent->_active;
        parent->NoteNewBelow(false);
    }
    Siblings().push_back(this);
}

Object& Object::Create(std::string name, Object* parent) {
    Object& object = World::Own(std::unique_ptr<Object>(new Object(std::move(name), parent)));
    // The parent's Destroy has already gone through its children, so a latecomer must be doomed
    // here.
    if (parent && parent->_doomed)
        object.Destroy();
    return object;
}

Object& Object::Create(std::string name, const Template& fill, Object* parent) {
    // Declared first so that it closes last. When the template throws, the components are doomed
    // before the assembly ends, and CreateIfDue passes them over.
    const Assembly assembly;
    Object& object = Create(std::move(name), parent);
    try {
        fill(object);
    } catch (...) {
        object.Destroy();
        throw;
    }
    return object;
}

Object& Object::AddChild(std::string name, const Pose& local) {
    Object& child = Create(std::move(name), this);
    // Needs no MarkMoved: a new object is stale already and has no components to tell.
    child._local = local;
    return child;
}

const std::vector<Object*>& Object::Roots() {
    return World::Roots();
}

std::vector<Object*>& Object::Siblings() const {
    return _parent ? _parent->_children : World::Roots();
}

void Object::Destroy() {
    // A second call, from a callback or from a parent that is destroyed later, ends here.
    if (std::exchange(_doomed, true))
        return;
    World::Doom(*this);
    for (const auto& component : _components) {
        component->Remove();
        component->StopRoutines();
    }
    DestroyChildren();
}

void Object::DestroyChildren() {
    for (Object* child : _children)
        child->Destroy();
}

void Object::SetLayer(Layer layer) {
    const auto assign = [layer](const auto& self, Object& object) -> void {
        object._layer = layer;
        for (Object* child : object._children)
            self(self, *child);
    };
    assign(assign, *this);
    // One report after the whole subtree has its new layer, because OnMoved stands for layer
    // changes too.
    MarkMoved();
}

void Object::SetActive(bool active) {
    _activeSelf = active;
    UpdateActivity();
}

// Every flag below is right before the first callback runs, so a callback sees a consistent tree.
void Object::UpdateActivity() {
    std::vector<Component*> affected;
    PropagateActivity(affected);
    World::Wake(affected);
}

void Object::PropagateActivity(std::vector<Component*>& affected) {
    const bool active = _activeSelf && (!_parent || _parent->_active);
    // If this object's state does not change, nothing below it can change either, so the walk
    // stops. A child switched on under an inactive parent, for example, stays inactive.
    if (std::exchange(_active, active) == active)
        return;
    for (const auto& component : _components) {
        affected.push_back(component.get());
        if (!active)
            component->StopRoutines();
    }
    for (Object* child : _children)
        child->PropagateActivity(affected);
}

void Object::SetParent(Object* parent, Keep keep) {
    if (parent == _parent)
        return;
    if (parent && parent->IsWithin(*this))
        throw std::logic_error(fmt::format("'{}' cannot be placed below itself", _name));
    // Both must be read before the move, while they still come from the old parent.
    const Pose world = WorldPose();
    const Vec3 worldScale = WorldScale();
    // Siblings() follows _parent, so the object has to leave the old list before the assignment
    // and join the new one after it.
    std::erase(Siblings(), this);
    _parent = parent;
    Siblings().push_back(this);
    NoteNewBelow(_hearsEveryMove);
    if (keep == Keep::WorldPose) {
        // A world scale of 6 under a parent scaled by 2 becomes a local scale of 3.
        _localScale = parent ? worldScale / parent->WorldScale() : worldScale;
        SetWorldPose(world);
    }
    // Needed even when the local pose stays the same, since the new parent gives it another world
    // pose.
    MarkMoved();
    if (parent && parent->_doomed)
        Destroy();
    // Comes last, so that callbacks it sets off find the new parent and pose in place.
    UpdateActivity();
}

// The index counts the list without this object, and one past the end means last. In A, B, C,
// moving A to 1 gives B, A, C.
void Object::SetSiblingIndex(size_t index) {
    std::vector<Object*>& siblings = Siblings();
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + ptrdiff_t(std::min(index, siblings.size())), this);
    MarkMoved();
}

// Goes depth first: everything below one child is searched before the next child. A doomed child
// hides what is below it.
Object* Object::FindChild(std::string_view name) const {
    for (Object* child : _children) {
        if (child->_doomed)
            continue;
        if (Object* found = child->_name == name ? child : child->FindChild(name))
            return found;
    }
    return nullptr;
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

void Object::SetLocalPose(const Pose& pose) {
    // An unchanged pose costs nothing and is not reported to OnMoved.
    if (pose.position == _local.position && pose.rotation == _local.rotation)
        return;
    _local = pose;
    MarkMoved();
}

void Object::SetLocalScale(Vec3 scale) {
    if (std::exchange(_localScale, scale) != scale)
        MarkMoved();
}

const Pose& Object::WorldPose() const {
    UpdateWorld();
    return _world;
}

Vec3 Object::WorldScale() const {
    UpdateWorld();
    return _worldScale;
}

const Mat4& Object::WorldMatrix() const {
    UpdateWorld();
    return _worldMatrix;
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->PointToLocal(position) : position);
}

void Object::SetRotation(Quat rotation) {
    // The conjugate undoes the parent's rotation, as it is the inverse of a unit quaternion.
    SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

void Object::SetWorldPose(const Pose& pose) {
    SetLocalPose(_parent ? Pose{_parent->PointToLocal(pose.position),
                                glm::conjugate(_parent->Rotation()) * pose.rotation}
                         : pose);
}

void Object::LookAt(Vec3 target, Vec3 up) {
    SetRotation(LookRotation(target - Position(), up));
}

Vec3 Object::PointToLocal(Vec3 world) const {
    // Takes off the position, then undoes rotation and scale together. For an object at x = 10
    // with scale 2 and no rotation, world x = 14 becomes 2.
    return glm::inverse(Mat3(WorldMatrix())) * (world - Position());
}

// Tells this object's listening components at every call, but enters a child only if its pose was
// read since it was last told, something new came below it, or something there hears every move.
void Object::MarkMoved() {
    _worldIsStale = true;
    if (_reportsMoves)
        for (const auto& component : _components)
            if (component->_live && component->_wanted[Component::MOVED])
                component->OnMoved();
    _movesTold = true;
    // A body is moved two or three times a frame, and most of what it carries is not looked at in
    // between.
    for (Object* child : _children)
        if (!child->_movesTold || child->_hearsEveryMove)
            child->MarkMoved();
}

void Object::NoteNewBelow(bool hearsEveryMove) {
    // Goes up to the root, because MarkMoved comes down from above and would stop at any ancestor
    // still marked as told.
    for (Object* object = this; object; object = object->_parent) {
        object->_movesTold = false;
        object->_hearsEveryMove |= hearsEveryMove;
    }
}

void Object::UpdateWorld() const {
    // Cleared even if the pose is fresh: whoever read it must hear of the next move.
    _movesTold = false;
    if (!std::exchange(_worldIsStale, false))
        return;
    _world = _local;
    _worldScale = _localScale;
    _worldMatrix = _local.Matrix(_localScale);
    if (_parent) {
        // This call also refreshes the parent's _world and _worldScale, which the next lines read
        // directly.
        _worldMatrix = _parent->WorldMatrix() * _worldMatrix;
        // The rotation is composed from quaternions because the matrix has scale mixed into it.
        _world = {Vec3(_worldMatrix[3]), _parent->_world.rotation * _local.rotation};
        _worldScale *= _parent->_worldScale;
    }
}

void Object::Attach(std::unique_ptr<Component> component, Component::Callbacks callbacks) {
    Component& added = *_components.emplace_back(std::move(component));
    added._object = this;
    added._wanted = callbacks;
    _reportsMoves |= callbacks[Component::MOVED];
    NoteNewBelow(callbacks[Component::MOVED] && added.HearsEveryMove());
    // Destroy has already removed the earlier components. This one is doomed before the World
    // meets it, so CreateIfDue will not create it.
    if (_doomed)
        added.Remove();
    World::Introduce(added);
}

void Object::ThrowMissing(const std::type_info& type) const {
    throw std::logic_error(fmt::format("'{}' has no {}", _name, TypeName(type)));
}
