// What whoever ships or hosts the game can change without building it: assets/settings.json.
#pragma once

#include "Core/Address.h"
#include "Core/Files.h"

struct Settings {
    Address server;
    // The server's HTTP side speaks TLS. Without it, only a server on this machine gets the
    // account's secret, and so the saved game.
    bool serverTls = false;
    // A file of certificates to trust in place of the system's.
    std::string serverAuthority;
    // Where the internet check asks, as "HOST[:PORT]". Empty means the server.
    std::string probeHost;
    std::string storeLink;
    // Where TestBackend posts. Empty for nowhere.
    std::string testBackendLink;
    Bytes mapKey; // 32 bytes
    Bytes mapIv;  // 16 bytes

    // The settings in force, which start as the shipped ones. Throws when those cannot be read.
    static Settings& Current();

    // Takes the entries that the file has. Throws, naming the file and what is wrong with it.
    void Override(const Path& file);
};
