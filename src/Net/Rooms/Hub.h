// Everything a server does with its clients' packets: the lobby, matchmaking and the rooms. It has
// no socket and no clock of its own, so offline mode runs the very same rules.
#pragma once

#include "Net/Limits.h"
#include "Net/Rooms/LogBudget.h"
#include "Net/Rooms/Room.h"

#include <deque>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace Net {

class Hub {
public:
    // The game's own hub, in offline mode, logs nothing and sets no limit on the rate. Its one
    // player sees only itself, and may show itself as an admin; on a server, only those whom
    // `isAdmin` names may, once they have proved the id theirs with the key that `serverKey` gave.
    enum class Kind { Server, Offline };

    Hub(Outbox& outbox, Kind kind, AdminCheck isAdmin = nullptr, Bytes serverKey = {});

    // Moves the clock, in seconds, and does what has fallen due.
    void Update(double now);

    // Connections of one `group`, their address, share its limits; those of none are exempt.
    void Open(ConnectionId id, std::string address, std::string group = {});
    void Receive(ConnectionId id, ByteSpan packet);
    void Closed(ConnectionId id, DisconnectCause cause);

private:
    // A budget that refills at a steady rate.
    struct Allowance {
        double perSecond;
        double burst;
        double left = burst;
        double lastSpent = 0;

        bool Spend(double amount, double now);
        bool Has(double amount, double now) const;
    };

    struct Client {
        ConnectionId id = 0;
        std::string address;
        std::string group;
        double openedAt = 0;
        double idleSince = 0; // in neither a room nor the lobby
        std::optional<Ask::Hello> user;
        Bytes challenge; // until answered
        bool idProven = false;
        Room* room = nullptr;
        int actor = 0;
        Allowance messages{Limits::MESSAGES_PER_SECOND, Limits::MESSAGE_BURST};
        Allowance bytes{Limits::BYTES_PER_SECOND, Limits::BYTE_BURST};
    };

    // A place that a player from the address holds in a room since its connection fell silent.
    struct KeptPlace {
        std::string room;
        int actor = 0;
        double until = 0;
    };

    // What the connections of one address share. It outlives them until it is as new again, so
    // that closing them and opening others does not make more room.
    struct Group {
        Allowance work{Limits::ADDRESS_WORK_PER_SECOND, Limits::ADDRESS_WORK_BURST};
        Allowance openings{Limits::CONNECTIONS_OPENED_PER_SECOND, Limits::CONNECTIONS_OPENED_BURST};
        size_t connections = 0;
        std::deque<KeptPlace> kept; // oldest first
        double lastSeen = 0;
        LogBudget lines{20, 60};

        bool IsSpent(double now) const;
    };

    // A lobby member is told of changed rooms as its budget allows: a room that changes again
    // before its turn is told of once, as it is by then.
    struct LobbyMember {
        Allowance bytes{Limits::LOBBY_BYTES_PER_SECOND, Limits::LOBBY_BYTE_BURST};
        std::deque<std::string> due;
        std::unordered_set<std::string> isDue;
    };

    // Of an open room, or of one that closed a while ago.
    struct Opener {
        ConnectionId connection = 0;
        std::string group;
        std::optional<double> closedAt;
    };

    void Dispatch(Client& client, ByteSpan packet);
    // Work that costs as much as `messages` messages.
    void Spend(Client& client, double messages);
    // Whether the client, and its address, may do such work now. Past that, a request to enter a
    // room is refused rather than its connection ended, since players behind one address share it.
    bool Affords(const Client& client, double messages) const;
    void Handle(Client& client, Ask::Hello request);
    void Handle(Client& client, Ask::Prove request);
    void Handle(Client& client, Ask::Time request);
    void Handle(Client& client, Ask::Rename request);
    void Handle(Client& client, Ask::JoinLobby request);
    void Handle(Client& client, Ask::LeaveLobby request);
    void Handle(Client& client, Ask::CreateRoom request);
    void Handle(Client& client, Ask::JoinRoom request);
    void Handle(Client& client, Ask::JoinAnyRoom request);
    void Handle(Client& client, Ask::LeaveRoom request);
    template <class RoomRequest>
    void Handle(Client& client, RoomRequest request);

    static double EntryCost(const Room& room);
    void Enter(Client& client, Room& room);
    void Exit(Client& client, bool mayReturn);
    void Expel(ConnectionId id, DisconnectCause cause, std::string_view why);
    void Forget(ConnectionId id, DisconnectCause cause, std::string_view why);
    void CloseIfOver(const Room& room);
    std::optional<RoomError> CreationRefusal(const Client& client) const;
    void EvictClaimant(const Client& client, Room& room);
    void CloseIdle();
    Group& GroupOf(const std::string& address);
    void ForgetSpentGroups();
    void ForgetClosedRooms();
    // One address may hold so many places, open or kept; the oldest kept place goes first.
    void LimitPlaces(Group& group);
    // The addresses that opened these rooms: a search passes over every room they opened.
    std::set<std::string> OpenersOf(const std::vector<std::string>& rooms) const;
    void PublishListings();
    static std::vector<Bytes> Listings(const std::vector<RoomInfo>& rooms);
    void SendDue(ConnectionId to, LobbyMember& member, std::map<std::string, Bytes>& encoded);
    void Send(const Client& client, Notice notice, Delivery delivery = Delivery::Reliable);
    void Note(const std::string& line) const;
    // A line that connections of one address cause: only so many are written.
    void Note(const std::string& group, const std::string& line);

    Outbox& _outbox;
    Kind _kind;
    AdminCheck _isAdmin;
    Bytes _serverKey;
    double _now = 0;
    double _nextChores = 0;
    std::unordered_map<ConnectionId, Client> _clients;
    std::unordered_map<std::string, Group> _groups;
    std::map<ConnectionId, LobbyMember> _lobby;
    RoomsHeld _held; // before the rooms, which give back what they hold
    std::map<std::string, Room> _rooms;
    std::map<std::string, Opener> _openers;
    std::deque<std::pair<double, std::string>> _closedRooms; // by when they closed
    // The rooms that the lobby has been told of, as it was told, and the whole list of them for
    // newcomers, once it has been encoded.
    struct Listed {
        RoomInfo info;
        size_t bytes = 0; // encoded
    };
    std::map<std::string, Listed> _listed;
    size_t _listedBytes = 0;
    std::vector<SharedBytes> _listing;
};

} // namespace Net
