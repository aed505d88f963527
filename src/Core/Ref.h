// References that notice when their target is gone. Main thread only.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <typeinfo>

// Anything that a Ref can point at, or that can own a subscription.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    // Expires with this object.
    std::weak_ptr<const void> Lifetime() const;

protected:
    ~Tracked() = default;

    // Empties every Ref ahead of the destructor.
    void Expire();

private:
    mutable std::shared_ptr<const void>
        _token; // made on demand: most objects are never referred to
    bool _expired = false;
};

// An owner for subscriptions made by something that is not itself Tracked.
class Subscriber final : public Tracked {};

[[noreturn]] void ThrowEmptyRef(const std::type_info& pointerType);

// Reads as empty once the target is destroyed. Going through an empty one throws, which costs the
// callback at fault and not the game.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : _target(&target), _lifetime(target.Lifetime()) {}
    Ref(T* target) : Ref(target ? Ref(*target) : Ref()) {}
    template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
        Ref(const Ref<Derived>& other)
        : Ref(other.Get()) {}

    T* Get() const { return _lifetime.expired() ? nullptr : _target; }
    explicit operator bool() const { return !_lifetime.expired(); }

    T* operator->() const { return &**this; }
    T& operator*() const {
        if (_lifetime.expired())
            ThrowEmptyRef(typeid(T*));
        return *_target;
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _lifetime;
};
