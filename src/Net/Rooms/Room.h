// The rules of one room: who is in it, who may do what, and what a late joiner is told.
#pragma once

#include "Net/Rooms/LogBudget.h"
#include "Net/Rooms/Outbox.h"
#include "Net/StatePacket.h"

#include <functional>

namespace Net {

// Whether whoever runs the rooms knows this user id as an admin's.
using AdminCheck = std::function<bool(std::string_view userId)>;

// What all the rooms of one hub hold between them.
struct RoomsHeld {
    size_t cachedBytes = 0;
    LogBudget fullLines{1, 60}; // of messages not kept for want of memory
};

class Room {
public:
    // Throws a Violation for options beyond the limits.
    Room(std::string name, RoomOptions options, Outbox& outbox, const AdminCheck& isAdmin,
         RoomsHeld& held, double now);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    const std::string& Name() const { return _name; }
    RoomInfo Info() const;
    // Whether a random join may pick it: visible, and listing every one of `wanted` with that
    // value. Costs no more than `wanted` does.
    bool Offers(const Properties& wanted) const;
    int PlayerCount() const { return int(_members.size()); }
    bool IsVisible() const { return _options.settings.visible; }
    // What a newcomer is sent besides the room's state.
    size_t CachedBytes() const { return _cachedBytes; }
    // All that a newcomer is sent: the room and its players, the objects where they stand, and
    // what is kept for late joiners.
    size_t EntryBytes() const;
    bool HasScene() const { return _options.properties.Has(LOADED_SCENE_KEY); }
    // Whether it has named no scene yet, or this one.
    bool MayLeadTo(std::string_view scene) const;
    double CreatedAt() const { return _createdAt; }
    // Whether the lobby's view of the room has changed since the last call.
    bool TakeListingChange() { return std::exchange(_listingChanged, false); }

    // A user whose id is proven takes the place of one who claims the id without the proof.
    std::optional<RoomError> Refusal(const Ask::Hello& user, bool rejoin, bool idProven) const;
    // The connection over which this user is in the room; 0 when there is none.
    ConnectionId ConnectionOf(const std::string& userId) const;
    // Takes away the place of one who claims this id without its proof, for a newcomer who has
    // it. Returns the connection that held the place, or 0.
    ConnectionId EvictClaimant(const std::string& userId, bool newcomerProven, double now);
    // Only without a refusal. Returns the actor number.
    int Admit(ConnectionId connection, const Ask::Hello& user, bool idProven);
    void Depart(int actor, bool mayReturn, double now);
    // Until when the place of a player who left is kept for it, if it is.
    std::optional<double> KeptUntil(int actor) const;
    void GiveUpPlace(int actor);
    void Rename(int actor, const std::string& nickname);

    void Handle(int sender, Ask::SetRoomSettings request);
    void Handle(int sender, Ask::SetRoomProperties request);
    void Handle(int sender, Ask::SetPlayerProperties request);
    void Handle(int sender, Ask::Event request);
    void Handle(int sender, Ask::Call request);
    void Handle(int sender, Ask::Spawn request);
    void Handle(int sender, Ask::Despawn request);
    void Handle(int sender, Ask::ChangeOwner request);
    void Relay(int sender, std::span<const ViewState> states, double now);

    void Update(double now);
    bool IsOver(double now) const;

private:
    struct Member {
        Player player;
        Bytes secret;
        ConnectionId connection = 0;
        bool idProven = false; // over the connection that it has
        double keptUntil = 0;  // while inactive
        int lastViewId = 0;
        Bytes states; // on their way to this member
        LogBudget refusals{1, 60};
    };

    struct Cached {
        int keeper = 0; // the actor whose leaving removes it; 0 for the room itself
        int viewId = 0; // of a call
        std::string callName;
        SharedBytes packet;
    };

    const Member* FindUser(const std::string& userId) const;
    bool IsActive(int actor) const;
    int ControllerOf(int viewId) const;
    void Remove(int actor);
    void RemoveObject(int viewId, int except);
    void Cache(Cached entry);
    template <class Predicate>
    void Uncache(Predicate predicate);
    bool MayCreate(int sender, const std::string& key) const;
    bool Merge(Properties& properties, const Properties& update, int sender) const;

    // `from`, when given, is the member on whose behalf the packet goes.
    void Send(Member& member, const SharedBytes& packet, int from = 0);
    void Send(Member& member, Bytes packet);
    void Broadcast(Notice notice, int except = 0);
    // What a member has said, and so weighs what it chose to.
    void Pass(Notice notice, int sender);
    void Deliver(Notice notice, int sender, Receivers receivers, const std::vector<int>& actors);
    void SendStates(Member& member);
    void SendLastStates(Member& member);

    std::string _name;
    RoomOptions _options;
    Outbox& _outbox;
    const AdminCheck& _isAdmin;
    std::map<int, Member> _members;
    std::map<int, Tell::Spawned> _objects;
    // The latest state of each object, so that whoever comes in finds it where it stands, not
    // where it was made: a car that stands still sends nothing more.
    std::map<int, Bytes> _lastStates;
    std::set<std::pair<int, int>> _ownershipWanted; // view id, and the player who asked for it
    std::vector<Cached> _cache;
    size_t _cachedBytes = 0;
    RoomsHeld& _held;
    double _createdAt = 0;
    double _now = 0;
    bool _shared = false; // anyone but its creator has been in it
    int _lastActor = 0;
    int _master = 0; // 0 while nobody is active
    double _emptySince = 0;
    std::optional<double> _statesDue;
    bool _listingChanged = true;
};

} // namespace Net
