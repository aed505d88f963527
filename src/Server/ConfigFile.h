// The remote configuration, which the operator keeps as config.json in the server's data folder.
// The game is sent it as it stands; the server itself reads from it whom it names as admins. Both
// read it anew once it has changed, so an edit needs no restart.
#pragma once

#include "Core/Files.h"
#include "Net/SpecialUsers.h"

#include <optional>

class ConfigFile {
public:
    explicit ConfigFile(const Path& dataFolder) : _path(dataFolder / "config.json") {}

    // The file's text, or "{}" when there is none.
    std::string Text() const;

    // Whether it names this user id as an admin. For one thread at a time.
    bool IsAdmin(std::string_view userId);

private:
    struct Stamp {
        std::filesystem::file_time_type changed;
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };

    Path _path;
    std::optional<Stamp> _read; // of the file that `_special` was read from
    Net::Special _special;
};
