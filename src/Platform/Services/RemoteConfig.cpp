/*
 * Asks the server for the configuration and falls back to the copy cached from the last good
 * answer, then to an empty object. Fetch passes on the entries together with where they came from,
 * so callers need no path for errors.
 */
#include "Platform/Services/RemoteConfig.h"

#include "Core/Json.h"
#include "Core/Log.h"
#include "Platform/Folders.h"
#include "Platform/Services/Account.h"
#include "Platform/Settings.h"

namespace RemoteConfig {
namespace {

constexpr double TIMEOUT = 1.7;
constexpr size_t MAX_SIZE = 256 << 10;

// By server: one server's list of versions must not lock the game on another.
Path CachePath() {
    const Address& server = Settings::Current().server;
    return Folders::Cache() / fmt::format("config-{}-{}.json", server.host, server.port);
}

// Valid JSON that is not an object, such as [1, 2], counts as no entries, whether it comes from
// the server or from the cache.
std::optional<Json> ParseEntries(std::string_view text) {
    std::optional<Json> entries = ParseJson(text);
    return entries && entries->is_object() ? entries : std::optional<Json>();
}

} // namespace

void Fetch(const Query& query, std::function<void(const Json&, Origin)> done) {
    Http::Request request = Account::ServerRequest(
        "GET",
        fmt::format("/config?environment={}&appVersion={}&expansionFlag={}", query.environment,
                    query.appVersion, query.expansionFlag),
        TIMEOUT);
    request.maxResponseSize = MAX_SIZE;
    Http::Send(std::move(request), [done = std::move(done)](const Http::Response& response) {
        if (const auto fetched = ParseEntries(response.IsSuccess() ? response.body : "")) {
            // Written only once the text has parsed, so a damaged answer cannot replace a usable
            // cache. If the write fails, the fetched entries are still delivered.
            if (const std::error_code error = Files::Write(CachePath(), AsBytes(response.body)))
                Log::Warning("Cannot keep the remote configuration: {}", error.message());
            done(*fetched, Origin::Fetched);
        } else if (const auto cached =
                       ParseEntries(Files::ReadText(CachePath(), MAX_SIZE).value_or(""))) {
            done(*cached, Origin::Cached);
        } else {
            done(Json::object(), Origin::Defaults);
        }
    });
}

} // namespace RemoteConfig
