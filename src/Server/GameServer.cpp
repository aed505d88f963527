/*
 * Puts the rooms on UDP and the web server on TCP under one port number.
 */
#include "Server/GameServer.h"

#include "Server/ServerKey.h"

namespace {

// A number that the system finds free for UDP may be taken for TCP.
constexpr int TRIES_FOR_ANY_PORT = 8;

} // namespace

GameServer::GameServer(const Options& options) : _config(options.dataFolder) {
    std::filesystem::create_directories(options.dataFolder);
    // The web server loads this file again for itself; made here first, it gives both the same
    // key.
    const Bytes serverKey = LoadServerKey(options.dataFolder);
    // With port 0, each further turn replaces the rooms and so asks for another number; a fixed
    // port gets one try.
    for (int triesLeft = options.listen.port == 0 ? TRIES_FOR_ANY_PORT : 1; !_web;) {
        Options chosen = options;
        const auto isAdmin = [this](std::string_view userId) { return _config.IsAdmin(userId); };
        chosen.listen.port = _rooms.emplace(options.listen, isAdmin, serverKey).Port();
        try {
            _web.emplace(chosen);
        } catch (const std::runtime_error&) {
            if (--triesLeft == 0)
                throw;
        }
    }
}

void GameServer::Run(const std::atomic<bool>& stop) {
    while (!stop)
        _rooms->Serve();
}
