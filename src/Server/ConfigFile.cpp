/*
 * Text reads the file on each call, while IsAdmin parses it again only when its change time or
 * size differs from the last reading.
 */
#include "Server/ConfigFile.h"

#include "Core/Json.h"
#include "Core/Log.h"

namespace {

constexpr size_t MAX_SIZE = 256 << 10;

} // namespace

std::string ConfigFile::Text() const {
    return Files::ReadText(_path, MAX_SIZE).value_or("{}");
}

bool ConfigFile::IsAdmin(std::string_view userId) {
    std::error_code error;
    const Stamp now{std::filesystem::last_write_time(_path, error),
                    std::filesystem::file_size(_path, error)};
    const std::optional<Stamp> stamp = error ? std::nullopt : std::optional(now);
    if (stamp != _read) {
        // Both are set before the reading, so a file whose admins cannot be read names none until
        // it changes.
        _read = stamp;
        _special = {};
        Log::Guard("reading the admins from config.json", [&] {
            if (stamp)
                _special = Net::ReadSpecial(ParseJson(Text()).value_or(Json()));
        });
    }
    return _special.IsAdmin(userId);
}
