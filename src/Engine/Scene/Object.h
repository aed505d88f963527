// A node of the scene: a name, a layer, a transform, children and components. The scene owns
// objects; whatever keeps one beyond the current frame holds a Ref.
#pragma once

#include "Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Layer.h"

#include <memory>
#include <string>
#include <vector>

class Object;

// Fills in an empty object: components, children, their settings.
using Template = std::function<void(Object&)>;

enum class Inactive { Skip, Include };
enum class Keep { LocalPose, WorldPose };

class Object final : public Tracked {
public:
    static Object& Create(std::string name, Object* parent = nullptr);
    // Nothing in the new object wakes before the template has finished. When the template throws,
    // the object is destroyed and the exception passed on.
    static Object& Create(std::string name, const Template& fill, Object* parent = nullptr);
    // Children start on their parent's layer.
    Object& AddChild(std::string name, const Pose& local = {});

    // Takes effect at the end of the frame. Until then the object can be reached through
    // references, but gets no steps or frames and is found by no search.
    void Destroy();
    void DestroyChildren();
    bool IsDoomed() const { return _doomed; }
    // For a top-level object: stay when another scene is loaded.
    void KeepAcrossScenes() { _persistent = true; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    Layer GetLayer() const { return _layer; }
    // Of this object and everything below it.
    void SetLayer(Layer layer);

    // Switched on, as are all its parents.
    bool IsActive() const { return _active; }
    bool IsActiveSelf() const { return _activeSelf; }
    void SetActive(bool active);

    // --- Hierarchy

    Object* Parent() const { return _parent; }
    void SetParent(Object* parent, Keep keep = Keep::LocalPose);
    // Includes doomed ones. Copy the list before a loop that adds or moves children.
    const std::vector<Object*>& Children() const { return _children; }
    void SetSiblingIndex(size_t index);
    // The first object of this name anywhere below.
    Object* FindChild(std::string_view name) const;
    // True for the object itself too.
    bool IsWithin(const Object& ancestor) const;

    // --- Transform. Names without "Local" are in world space.

    Vec3 LocalPosition() const { return _local.position; }
    Quat LocalRotation() const { return _local.rotation; }
    const Pose& LocalPose() const { return _local; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vec3 position) { SetLocalPose({position, _local.rotation}); }
    void SetLocalRotation(Quat rotation) { SetLocalPose({_local.position, rotation}); }
    void SetLocalPose(const Pose& pose);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return WorldPose().position; }
    Quat Rotation() const { return WorldPose().rotation; }
    const Pose& WorldPose() const;
    // Exact unless a rotated child lies under an uneven scale.
    Vec3 WorldScale() const;
    const Mat4& WorldMatrix() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetWorldPose(const Pose& pose);

    Vec3 Right() const { return WorldPose().Right(); }
    Vec3 Up() const { return WorldPose().Up(); }
    Vec3 Forward() const { return WorldPose().Forward(); }
    void LookAt(Vec3 target, Vec3 up = Axis::UP);

    Vec3 PointToWorld(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }
    Vec3 PointToLocal(Vec3 world) const;
    Vec3 DirectionToWorld(Vec3 local) const { return Rotation() * local; }
    Vec3 DirectionToLocal(Vec3 world) const { return glm::conjugate(Rotation()) * world; }

    // --- Components. T may be any base class or interface of the component.

    // Inside a template or a scene the component wakes with the rest, so its fields can still be
    // set. Anywhere else it wakes before this returns.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), Component::OverriddenBy<T>());
        return added;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* Get() const {
        for (const auto& component : _components)
            if (T* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }

    // For a component whose absence is a fault in the template: throws when it is missing.
    template <class T>
    T& Require() const {
        if (T* found = Get<T>())
            return *found;
        ThrowMissing(typeid(T));
    }

    // On this object or the nearest parent that has one.
    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !_parent ? found : _parent->GetInParents<T>();
    }

    // On this object and everything below it, parents first.
    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found;
        Collect(found, inactive);
        return found;
    }

    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) const {
        const std::vector<T*> found = GetAllInChildren<T>(inactive);
        return found.empty() ? nullptr : found.front();
    }

    // Across the whole scene.
    template <class T>
    static std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) {
        std::vector<T*> found;
        for (const Object* root : Roots())
            root->Collect(found, inactive);
        return found;
    }

    template <class T>
    static T* Find(Inactive inactive = Inactive::Skip) {
        const std::vector<T*> found = FindAll<T>(inactive);
        return found.empty() ? nullptr : found.front();
    }

    static const std::vector<Object*>& Roots();

private:
    friend class World;

    Object(std::string name, Object* parent);

    template <class T>
    void Collect(std::vector<T*>& found, Inactive inactive) const {
        if (_doomed || (!_active && inactive == Inactive::Skip))
            return;
        for (const auto& component : _components)
            if (T* match = dynamic_cast<T*>(component.get()); match && !component->_doomed)
                found.push_back(match);
        for (const Object* child : _children)
            child->Collect(found, inactive);
    }

    void Attach(std::unique_ptr<Component> component, Component::Callbacks callbacks);
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;
    std::vector<Object*>& Siblings() const;
    void UpdateActivity();
    void PropagateActivity(std::vector<Component*>& affected);
    void MarkMoved();
    // Something new below, which the next move must reach.
    void NoteNewBelow(bool hearsEveryMove);
    void UpdateWorld() const;

    std::string _name;
    Object* _parent;
    std::vector<Object*> _children;
    std::vector<std::unique_ptr<Component>> _components;

    Pose _local;
    Vec3 _localScale{1};
    mutable Pose _world;
    mutable Vec3 _worldScale{1};
    mutable Mat4 _worldMatrix;
    mutable bool _worldIsStale = true;
    // Stale, and every component at or below it has been told since it went stale. Only a read of
    // the world pose, here or below, makes an object fresh again, and that freshens its parents.
    mutable bool _movesTold = false;
    bool _hearsEveryMove = false; // a component at or below it must be told of every move

    Layer _layer = Layer::Default;
    bool _activeSelf = true;
    bool _active = true;
    bool _doomed = false;
    bool _persistent = false;
    bool _reportsMoves = false;
    size_t _slot = 0; // in the World's list of owned objects
};

// While one exists, new components wait; when the outermost ends, they wake together. Templates
// and scenes run inside one. Open your own to adjust an instance before it wakes.
class Assembly {
public:
    Assembly();
    Assembly(const Assembly&) = delete;
    Assembly& operator=(const Assembly&) = delete;
    ~Assembly();
};
