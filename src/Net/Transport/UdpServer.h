// A hub behind a UDP port. It also answers probes. All on the thread that calls Serve.
#pragma once

#include "Core/Address.h"
#include "Net/Rooms/Room.h"

#include <memory>

namespace Net {

class UdpServer {
public:
    // With port 0 the system chooses one. Throws when the address cannot be listened on. The
    // admins' flags of the players whom `isAdmin` names are passed on, once they have proved their
    // id with the room key that `serverKey` gave them; anyone else's are dropped.
    UdpServer(const Address& listen, AdminCheck isAdmin, Bytes serverKey);
    // Tells every client that the server has stopped.
    ~UdpServer();

    uint16_t Port() const;

    // One round of receiving and sending, which takes a millisecond or a few.
    void Serve();

private:
    class Implementation;
    std::unique_ptr<Implementation> _self;
};

} // namespace Net
