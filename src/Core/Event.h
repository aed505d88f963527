// A multicast event. A subscription ends with its owner. Subscribing, unsubscribing or destroying
// anything, the event included, is safe during a raise. Main thread only.
#pragma once

#include "Core/Log.h"
#include "Core/Ref.h"

#include <functional>
#include <vector>

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    // A handler added during a raise is first called by the next one.
    void Subscribe(const Tracked& owner, Handler handler) {
        if (_slots.size() == _slots.capacity())
            std::erase_if(_slots, [](const auto& slot) { return slot->lifetime.expired(); });
        _slots.push_back(
            std::make_shared<Slot>(Slot{&owner, owner.Lifetime(), std::move(handler)}));
    }

    // OnFinish.Subscribe(*this, &FinishWindow::Show)
    template <class Owner, class Class, class... Params>
    void Subscribe(Owner& owner, void (Class::*method)(Params...)) {
        Subscribe(owner, [&owner, method](Args... args) { (owner.*method)(args...); });
    }

    // Ends every subscription of this owner.
    void Unsubscribe(const Tracked& owner) {
        for (const auto& slot : _slots)
            if (slot->owner == &owner)
                slot->lifetime.reset();
    }

    void Clear() {
        for (const auto& slot : _slots)
            slot->lifetime.reset();
        _slots.clear();
    }

    // Calls the handlers in the order they subscribed. One that throws does not stop the rest.
    void Raise(Args... args) const {
        const auto slots = _slots;
        for (const auto& slot : slots)
            if (!slot->lifetime.expired())
                Log::Guard("an event handler", [&] { slot->handler(args...); });
    }

private:
    struct Slot {
        const Tracked* owner;
        std::weak_ptr<const void> lifetime;
        Handler handler;
    };

    std::vector<std::shared_ptr<Slot>> _slots;
};
