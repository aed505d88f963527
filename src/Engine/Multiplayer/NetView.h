// What makes an object the same object on every device of a room: an id, an owner, a stream of
// states from its controller to the others, and calls by name.
//
//     void CarHorn::OnCreate() {
//         _view = GetObject().Require<NetView>();
//         _view->Register("HornRPC", Senders::Controller, *this, &CarHorn::HornRPC);
//     }
//     void CarHorn::Horn() { _view->Call("HornRPC", CallTarget::All); }
//
// A view that is not in a room, such as that of a car in the garage, is this client's own, and its
// calls run on this device alone.
#pragma once

#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Component.h"

using Net::Ownership;

// One tick of a view's state: values are put on its controller, and taken on the others.
class NetStream {
public:
    NetStream() = default;
    explicit NetStream(Net::Array received) : _values(std::move(received)), _writing(false) {}

    bool IsWriting() const { return _writing; }
    // Not a null.
    void Put(Net::Value value) { _values.push_back(std::move(value)); }
    // Null when there are no more.
    Net::Value Next() {
        return _next < _values.size() ? std::move(_values[_next++]) : Net::Value();
    }
    const Net::Array& Values() const { return _values; }

private:
    Net::Array _values;
    size_t _next = 0;
    bool _writing = true;
};

// Implemented by a component that a view observes.
class NetObserved {
public:
    // At the serialization rate. States may be lost, but never arrive out of order, and only from
    // the view's controller. A tick that is empty, or the same as the one before, is not sent.
    virtual void OnSerializeView(NetStream& stream) = 0;

protected:
    ~NetObserved() = default;
};

// Whose calls count. The server vouches for the sender; other calls are dropped.
enum class Senders { Controller, Master, Anyone };

// "All" runs here at once, "ViaServer" when it comes back. A buffered call also reaches those who
// join later, for as long as the view and the sender stay; only the latest of each name is kept.
enum class CallTarget { Others, All, AllBuffered, AllViaServer, AllBufferedViaServer };

class NetView final : public Component {
public:
    // For a template: the id comes with Network::Instantiate.
    NetView() = default;
    // For a scene: an id in 1..999, unique in the scene. The master controls such a view.
    explicit NetView(int sceneViewId) : _id(sceneViewId) {}

    static NetView* Find(int id);

    // 0 when the object was not created through the network.
    int Id() const { return _id; }
    // The template it was created from through the network; empty for any other.
    const std::string& TemplateKey() const { return _templateKey; }
    // Who the object belongs to, even while inactive. Null for a scene's view.
    const Net::Player* Owner() const;
    // Who simulates it: the owner, or the master while the owner is inactive.
    const Net::Player* Controller() const;
    // This client is the controller.
    bool IsMine() const;
    // This client is the owner.
    bool IsOwner() const;

    // Set in the template.
    Ownership ownership = Ownership::Fixed;
    // Takes the object, or asks its controller for it, as `ownership` says.
    void RequestOwnership();
    void TransferOwnership(const Net::Player& newOwner);
    Event<> OnOwnerChanged;
    Event<const Net::Player&> OnOwnershipRequested;

    // Observing again changes nothing. Every device must add the same components in the same order.
    template <std::derived_from<NetObserved> T>
    void Observe(T& component) {
        AddObserved(component, component);
    }

    // Register in OnCreate: buffered calls arrive before the first frame. The parameters may be any
    // types that a Net::Value holds; a call whose arguments do not fit them is dropped.
    template <class Owner, class Class, class... Params>
    void Register(std::string name, Senders senders, Owner& owner,
                  void (Class::*method)(Params...)) {
        const auto invoke = [&owner, method](const Net::Array& arguments) {
            return Invoke(owner, method, arguments, std::index_sequence_for<Params...>());
        };
        _calls.insert_or_assign(std::move(name), Receiver{senders, owner.Lifetime(), invoke});
    }

    template <class... Args>
    void Call(std::string_view name, CallTarget target, Args&&... arguments) {
        SendCall(name, target, ToArray(std::forward<Args>(arguments)...));
    }

    template <class... Args>
    void CallOn(const Net::Player& player, std::string_view name, Args&&... arguments) {
        SendCallTo(player, name, ToArray(std::forward<Args>(arguments)...));
    }

private:
    friend class NetViews;

    struct Receiver {
        Senders senders;
        std::weak_ptr<const void> lifetime;
        std::function<bool(const Net::Array&)> invoke;
    };

    struct Observed {
        Ref<Component> component;
        NetObserved* observed;
    };

    template <class... Args>
    static Net::Array ToArray(Args&&... arguments) {
        Net::Array array;
        (array.emplace_back(std::forward<Args>(arguments)), ...);
        return array;
    }

    template <class Owner, class Class, class... Params, size_t... I>
    static bool Invoke(Owner& owner, void (Class::*method)(Params...), const Net::Array& arguments,
                       std::index_sequence<I...>) {
        if (arguments.size() != sizeof...(Params))
            return false;
        [[maybe_unused]] auto values =
            std::make_tuple(arguments[I].template As<std::decay_t<Params>>()...);
        if (!(std::get<I>(values).has_value() && ...))
            return false;
        (owner.*method)(std::move(*std::get<I>(values))...);
        return true;
    }

    void OnCreate() override;
    void OnDestroy() override;

    bool IsInRoom() const;
    void AddObserved(Component& component, NetObserved& observed);
    void SendCall(std::string_view name, CallTarget target, Net::Array arguments);
    void SendCallTo(const Net::Player& player, std::string_view name, Net::Array arguments);
    void RunCall(std::string_view name, const Net::Array& arguments, bool fromController,
                 bool fromMaster);
    // Empty when there is nothing new to send.
    Bytes WriteState();
    void ReadState(ByteSpan payload);

    int _id = 0;
    int _owner = 0; // an actor number; 0 for a scene's view
    std::string _templateKey;
    std::vector<Observed> _observed;
    std::map<std::string, Receiver, std::less<>> _calls;
    Bytes _lastState;
};
