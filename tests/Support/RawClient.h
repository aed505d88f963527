// A client that speaks the room protocol by hand, as an attacker's would, beside a real server.
#pragma once

#include "Core/Clock.h"
#include "Core/PlayerSecret.h"
#include "Net/StatePacket.h"
#include "Net/Transport/Link.h"

#include <deque>
#include <thread>

class RawClient {
    using Notice = Net::Notice;

public:
    // Into the fullest room, or one of its own, unless `join` is false. With a room key, it proves
    // the id its own.
    RawClient(const Address& server, std::string user, Net::LinkOptions options = {},
              Bytes roomKey = {}, bool join = true)
        : link(Net::ConnectTo(server, options)) {
        Send(Net::Ask::Hello{std::move(user), Bytes(16), ""});
        if (!roomKey.empty())
            if (const auto welcome = Await<Net::Tell::Welcome>())
                Send(Net::Ask::Prove{PlayerSecret::AnswerOf(roomKey, welcome->challenge)});
        if (join)
            Send(Net::Ask::JoinAnyRoom{{}, {.playerTtlMs = 180'000}});
    }

    void Send(Net::Request request) {
        link->Send(Net::EncodeRequest(std::move(request)));
        link->Flush();
    }

    // Skips other notices, and states. Nothing when the connection ends first.
    template <class T>
    std::optional<T> Await(double seconds = 60) {
        for (const double deadline = Clock::Monotonic() + seconds; Clock::Monotonic() < deadline;) {
            for (const Net::Link::Packet& packet : link->Receive())
                if (!Net::IsStatePacket(packet.bytes))
                    _inbox.push_back(Net::DecodeNotice(packet.bytes).value());
            while (!_inbox.empty()) {
                const Notice notice = std::move(_inbox.front());
                _inbox.pop_front();
                if (const T* wanted = std::get_if<T>(&notice))
                    return *wanted;
            }
            if (link->Closed())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }

    // The time for a question to the server to be answered; a minute when it is not.
    double PingMs() {
        const double sent = Clock::Monotonic();
        Send(Net::Ask::Time{sent});
        for (auto answer = Await<Net::Tell::Time>(); answer; answer = Await<Net::Tell::Time>())
            if (answer->clientTime == sent)
                return (Clock::Monotonic() - sent) * 1000;
        return 60'000;
    }

    std::optional<Net::DisconnectCause> AwaitEnd() {
        Await<Net::Tell::LeftRoom>();
        return link->Closed();
    }

    std::unique_ptr<Net::Link> link;

private:
    std::deque<Notice> _inbox;
};
