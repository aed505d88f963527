// The part of Network.h that creates and destroys networked objects, and carries their states.
#include "Engine/Assets/Assets.h"
#include "Engine/Multiplayer/Client.h"
#include "Net/Limits.h"
#include "Net/StatePacket.h"

using Net::VIEWS_PER_ACTOR;
using Network::TheClient;

namespace {

// A copy, since whatever a view runs may create and destroy others.
std::vector<Ref<NetView>> ViewsFrom(int firstId) {
    // Callers that pass VIEWS_PER_ACTOR leave views with lower ids alone, while SendStates passes
    // 1 to include them. Entries whose reference is empty are skipped.
    std::vector<Ref<NetView>> views;
    for (const auto& [id, view] : TheClient().views)
        if (id >= firstId && view)
            views.push_back(view);
    return views;
}

// Counts on, so that a message about an old object does not reach a new one. 0 when none is left.
int NextViewId() {
    Network::Client& client = TheClient();
    const int base = client.localActor * VIEWS_PER_ACTOR;
    if (std::distance(client.views.lower_bound(base),
                      client.views.lower_bound(base + VIEWS_PER_ACTOR)) >=
        Net::Limits::OBJECTS_PER_PLAYER)
        return 0;
    // Offsets run from 1 to VIEWS_PER_ACTOR - 1 and then start over, so base itself is never given
    // out. With 1000 ids for each actor, actor 2 goes from 2998 to 2999, then to 2001. The loop
    // ends only if some offset is free, so OBJECTS_PER_PLAYER must stay below VIEWS_PER_ACTOR.
    do
        client.lastViewId = base + client.lastViewId % VIEWS_PER_ACTOR % (VIEWS_PER_ACTOR - 1) + 1;
    while (client.views.contains(client.lastViewId));
    return client.lastViewId;
}

void Release(Object& object) {
    if (const auto factory = TheClient().config.factory)
        factory->Destroy(&object);
    else
        object.Destroy();
}

} // namespace

Object* Network::Instantiate(std::string_view key, Vec3 position, Quat rotation) {
    return NetViews::Instantiate(key, {position, rotation});
}

bool Network::Destroy(Object& object) {
    NetView* view = object.Get<NetView>();
    // A second call for the same object succeeds without telling the room again.
    if (object.IsDoomed())
        return true;
    if (!view || view->Id() < VIEWS_PER_ACTOR)
        object.Destroy();
    else if (view->IsMine())
        NetViews::Despawn(*view);
    // Still false when the view is not under this client's control, in which case nothing was
    // done.
    return object.IsDoomed();
}

void Network::DestroyOwnObjects() {
    for (const Ref<NetView>& view : ViewsFrom(VIEWS_PER_ACTOR))
        if (view->IsOwner())
            NetViews::Despawn(*view);
}

Object* NetViews::Instantiate(std::string_view key, const Pose& pose) {
    const int id = Network::InRoom() ? NextViewId() : 0;
    // Other clients drop a spawn whose pose is not finite, so such an object would exist on this
    // device alone.
    if (id == 0 || !IsFinite(pose.position) || !IsFinite(pose.rotation)) {
        Log::Error("Cannot create {:?} in the room", key);
        return nullptr;
    }
    // The room hears of the object before its components wake and send calls of their own.
    const Assembly assembly;
    NetView* view = Create(key, pose, id, TheClient().localActor);
    if (!view)
        return nullptr;
    Network::Submit(
        Net::Ask::Spawn{id, std::string(key), pose.position, pose.rotation, view->ownership});
    return &view->GetObject();
}

// Both local and received spawns come through here. Their callers hold an Assembly, so the id and
// owner are set before any component wakes.
NetView* NetViews::Create(std::string_view key, const Pose& pose, int id, int owner) {
    if (!Assets::IsNetworked(key)) {
        Log::Error("There is no networked template {:?}", key);
        return nullptr;
    }
    const auto factory = TheClient().config.factory;
    Object* object = factory ? factory->Instantiate(key, pose.position, pose.rotation)
                             : Assets::Instantiate(key, pose);
    NetView* view = object ? object->Get<NetView>() : nullptr;
    if (view) {
        view->_id = id;
        view->_owner = owner;
        view->_templateKey = key;
        TheClient().views[id] = view;
    } else if (object) {
        Log::Error("The template {:?} has no NetView", key);
        Release(*object);
    }
    return view;
}

// Remove works on this device alone, which is why a Despawned notice uses it: going through
// Despawn would send a request back to the room.
void NetViews::Despawn(NetView& view) {
    Remove(view);
    Network::Submit(Net::Ask::Despawn{view._id});
}

void NetViews::Remove(NetView& view) {
    // Erased first, so that whatever the release sets off no longer finds this view in the map.
    TheClient().views.erase(view._id);
    Release(view.GetObject());
}

void NetViews::DestroyAll() {
    for (const Ref<NetView>& view : ViewsFrom(VIEWS_PER_ACTOR))
        Remove(*view);
    // Entries whose object is gone were skipped above and are cleared here, while living views
    // with lower ids stay registered.
    std::erase_if(TheClient().views, [](const auto& entry) { return !entry.second; });
}

// While anyone else is a member, if only one whose link has dropped: the room keeps the latest
// state of each object for whoever comes back.
void NetViews::SendStates() {
    if (Network::Members().size() < 2)
        return;
    Bytes packet;
    // The exchange leaves an empty packet to fill next. The room is checked at each send, since
    // writing a state may have led out of it.
    const auto send = [&packet] {
        if (!packet.empty() && Network::InRoom())
            TheClient().link->Send(std::exchange(packet, {}), Net::Delivery::Unreliable);
    };
    for (const Ref<NetView>& view : ViewsFrom(1)) {
        const Bytes state = view->IsLive() && view->IsMine() ? view->WriteState() : Bytes();
        // False means that the state does not fit in what is left. If the third state is refused,
        // the first two are sent and it is tried again in an empty packet, where a second refusal
        // shows that it is too large by itself.
        if (state.empty() || Net::AppendState(packet, {view->_id, state}))
            continue;
        send();
        if (!Net::AppendState(packet, {view->_id, state}))
            Log::Error("The state of view {} is too large to send", view->_id);
    }
    send();
}

void NetViews::ReceiveStates(ByteSpan packet) {
    for (const auto& state : Net::ReadStates(packet).value_or(std::vector<Net::ViewState>()))
        if (NetView* view = NetView::Find(state.viewId); view && Network::InRoom())
            view->ReadState(state.payload);
}

// A call or notice for a view that is not here belongs to another scene, and is dropped.
void NetViews::Handle(Net::Tell::Call& notice) {
    if (NetView* view = NetView::Find(notice.viewId))
        view->RunCall(notice.name, notice.arguments, notice.origin.fromController,
                      notice.origin.fromMaster);
}

void NetViews::Handle(Net::Tell::Spawned& notice) {
    const Net::Ask::Spawn& object = notice.object;
    if (!Network::InRoom() || object.viewId < VIEWS_PER_ACTOR || NetView::Find(object.viewId))
        return;
    const Pose pose{object.position, glm::normalize(object.rotation)};
    // Checked after normalizing, since a rotation with an infinite or NaN component comes out as
    // NaN.
    if (!IsFinite(pose.position) || !IsFinite(pose.rotation))
        return;
    const Assembly assembly;
    Create(object.key, pose, object.viewId, notice.owner);
}

void NetViews::Handle(Net::Tell::Despawned& notice) {
    if (NetView* view = NetView::Find(notice.viewId); view && view->_owner != 0)
        Remove(*view);
}

void NetViews::Handle(Net::Tell::OwnerChanged& notice) {
    if (NetView* view = NetView::Find(notice.viewId)) {
        view->_owner = notice.owner;
        view->OnOwnerChanged.Raise();
    }
}

void NetViews::Handle(Net::Tell::OwnershipWanted& notice) {
    NetView* view = NetView::Find(notice.viewId);
    const Net::Player* player = Network::FindPlayer(notice.actor);
    // A copy goes out, as the pointer is good only until that player leaves, which a handler may
    // bring about.
    if (view && player)
        view->OnOwnershipRequested.Raise(Net::Player(*player));
}
