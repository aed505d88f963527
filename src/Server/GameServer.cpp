#include "Server/GameServer.h"

GameServer::GameServer(const Options& options) : _rooms(options.listen) {
    if (!options.dataFolder.empty())
        std::filesystem::create_directories(options.dataFolder);
}

void GameServer::Run(const std::atomic<bool>& stop) {
    while (!stop)
        _rooms.Serve();
}
