/*
 * Ties an object to its counterparts in the room through the client's map of views by id. Calls go
 * out as requests and, depending on the target, also run here; RunCall checks the sender and the
 * arguments before it invokes the receiver. WriteState and ReadState are a pair: both walk the
 * observed components in the order they were added, which must therefore be the same on every
 * device. Outside a room, a view without an owner counts as this client's own.
 */
#include "Engine/Multiplayer/NetView.h"

#include "Engine/Multiplayer/Client.h"
#include "Net/Packing.h"

using Network::TheClient;

NetView* NetView::Find(int id) {
    const auto& views = TheClient().views;
    const auto found = views.find(id);
    return found == views.end() ? nullptr : found->second.Get();
}

void NetView::OnCreate() {
    // Only a scene's view enters itself here; a template's still has the id 0.
    if (_id > 0 && _id < Net::VIEWS_PER_ACTOR)
        TheClient().views[_id] = this;
}

void NetView::OnDestroy() {
    // The entry may be gone already, or belong to another view with the same id, which must then
    // stay.
    if (Find(_id) != this)
        return;
    // Only the controller asks for the despawn, so that the others do not repeat it; a scene's
    // view has no owner and is not announced.
    if (_owner != 0 && IsMine())
        Network::SubmitInRoom(Net::Ask::Despawn{_id});
    TheClient().views.erase(_id);
}

bool NetView::IsInRoom() const {
    return _id != 0 && Network::InRoom();
}

const Net::Player* NetView::Owner() const {
    return Network::FindPlayer(_owner);
}

const Net::Player* NetView::Controller() const {
    if (!IsInRoom())
        return nullptr;
    const Net::Player* owner = Owner();
    return owner && !owner->inactive ? owner : Network::Master();
}

bool NetView::IsMine() const {
    // Compares addresses, so Controller must return the room's own player object and not a copy.
    return IsInRoom() ? Controller() == &Network::LocalPlayer() : _owner == 0;
}

bool NetView::IsOwner() const {
    return IsInRoom() ? _owner == TheClient().localActor : _owner == 0;
}

void NetView::RequestOwnership() {
    TransferOwnership(Network::LocalPlayer());
}

void NetView::TransferOwnership(const Net::Player& newOwner) {
    // Only a request: the owner stays as it is here until the server's notice arrives.
    Network::SubmitInRoom(Net::Ask::ChangeOwner{_id, newOwner.actorNumber});
}

void NetView::AddObserved(Component& component, NetObserved& observed) {
    const auto isSame = [&](const Observed& other) { return other.component == &component; };
    if (std::none_of(_observed.begin(), _observed.end(), isSame))
        _observed.push_back({component, &observed});
}

void NetView::SendCall(std::string_view name, CallTarget target, Net::Array arguments) {
    // Offline this is false, so both ViaServer targets run here at once, like All. Online they are
    // sent to everyone, this device included, and run when they come back.
    const bool viaServer =
        IsInRoom() && !Network::IsOffline() &&
        (target == CallTarget::AllViaServer || target == CallTarget::AllBufferedViaServer);
    if (IsInRoom())
        Network::Submit(
            Net::Ask::Call{.viewId = _id,
                           .name = std::string(name),
                           .arguments = arguments,
                           .receivers = viaServer ? Net::Receivers::All : Net::Receivers::Others,
                           .buffered = target == CallTarget::AllBuffered ||
                                       target == CallTarget::AllBufferedViaServer});
    // Outside a room this client passes for the master too, so that calls limited to the master
    // still run.
    if (target != CallTarget::Others && !viaServer)
        RunCall(name, arguments, IsMine(), Network::IsMaster() || !IsInRoom());
}

void NetView::SendCallTo(const Net::Player& player, std::string_view name, Net::Array arguments) {
    if (IsInRoom())
        Network::Submit(Net::Ask::Call{_id,
                                       std::string(name),
                                       std::move(arguments),
                                       Net::Receivers::Listed,
                                       {player.actorNumber}});
}

void NetView::RunCall(std::string_view name, const Net::Array& arguments, bool fromController,
                      bool fromMaster) {
    const auto found = _calls.find(name);
    if (found == _calls.end() || found->second.lifetime.expired())
        return Log::Warning("View {} has no remote call {:?}", _id, name);
    // A copy, because the call may register the same name again and so replace the entry while it
    // runs.
    const Receiver receiver = found->second;
    if ((receiver.senders == Senders::Controller && !fromController) ||
        (receiver.senders == Senders::Master && !fromMaster))
        return Log::Warning("Dropped the remote call {} on view {}: wrong sender", name, _id);
    Log::Guard(name, [&] {
        if (!receiver.invoke(arguments))
            Log::Warning("Dropped the remote call {} on view {}: wrong arguments", name, _id);
    });
}

// A null stands between the values of one component and those of the next.
Bytes NetView::WriteState() {
    Bytes state;
    int separators = 0;
    for (const Observed& entry : std::vector(_observed)) {
        NetStream stream;
        if (entry.component && entry.component->IsLive())
            Log::Guard("writing a view's state", [&] { entry.observed->OnSerializeView(stream); });
        for (const Net::Value& value : stream.Values()) {
            // Separators are held back until a value follows. If the first component writes 1 and
            // 2, the second nothing and the third 3, the state is 1, 2, null, null, 3; if none
            // writes anything, it stays empty.
            for (; separators > 0; --separators)
                Net::Pack({}, state);
            Net::Pack(value, state);
        }
        ++separators;
    }
    // The exchange stores the new state and yields the one before, so an unchanged state returns
    // empty, while a change back to an older one is sent.
    return std::exchange(_lastState, state) == state ? Bytes() : state;
}

void NetView::ReadState(ByteSpan payload) {
    const auto values = Net::Unpack(payload);
    if (!values)
        return;
    auto begin = values->begin();
    for (const Observed& entry : std::vector(_observed)) {
        // For 1, 2, null, null, 3 the first component reads 1 and 2, the second has an empty range
        // and is not called, and the third reads 3. A component that is gone still uses up its
        // range, which keeps the later ones in place.
        const auto end = std::find(begin, values->end(), Net::Value());
        if (begin != end && entry.component && entry.component->IsLive()) {
            NetStream stream(Net::Array(begin, end));
            Log::Guard("reading a view's state", [&] { entry.observed->OnSerializeView(stream); });
        }
        // Steps over the null, but stays at the end once there, so that components without values
        // are passed over.
        begin = end == values->end() ? end : end + 1;
    }
}
