/*
 * Keeps the account's secret and uses it to vouch for the player at the game's server. SignIn
 * loads the secret and has to come first: until then Id and RoomKey are empty and SignedRequest
 * gives nothing. Requests that expect a token go through AskForToken, whose answers arrive on the
 * main thread, where Http::Send posts them.
 */
#include "Platform/Services/Account.h"

#include "Core/Crypto.h"
#include "Core/Log.h"
#include "Core/PlayerSecret.h"
#include "Core/Text.h"
#include "Platform/Folders.h"
#include "Platform/Settings.h"

#include <arpa/inet.h>

namespace Account {
namespace {

// Two of these and the configuration's must fit into the five seconds that a start may take.
constexpr double SIGN_IN_TIMEOUT = 1.4;
constexpr size_t MAX_TOKEN_LENGTH = 128;
constexpr double ROOM_KEY_TIMEOUT = 5;

Bytes secret;
bool made = false;

// The key belongs to the server it was fetched from; RoomKey compares the two, so a change of
// server in the settings makes it read as empty.
struct {
    std::string server;
    Bytes key;
    bool asking = false;
} roomKey;

bool IsLoopback(const std::string& host) {
    in_addr address{};
    return host == "localhost" ||
           (inet_pton(AF_INET, host.c_str(), &address) == 1 && ntohl(address.s_addr) >> 24 == 127);
}

void AskForToken(Http::Request request, std::function<void(std::optional<std::string>)> done) {
    request.maxResponseSize = MAX_TOKEN_LENGTH;
    Http::Send(std::move(request), [done = std::move(done)](const Http::Response& response) {
        // A token is hex text that is not empty. Any other answer, such as an error page, reaches
        // `done` as nothing.
        const bool isToken =
            response.IsSuccess() && !response.body.empty() && Crypto::FromHex(response.body);
        done(isToken ? std::optional(response.body) : std::nullopt);
    });
}

} // namespace

Status SignIn() {
    const Path file = Folders::Data() / "account";
    secret.clear();
    made = false;
    roomKey = {};
    // A new account is made only when the file is surely absent. If the check itself fails, there
    // may be a secret that writing would destroy.
    if (std::error_code error; !std::filesystem::exists(file, error) && !error) {
        const std::string fresh = Crypto::ToHex(Crypto::RandomBytes(PlayerSecret::SIZE)) + "\n";
        if (Files::Write(file, AsBytes(fresh), Files::Access::OwnerOnly))
            return Status::InternalError;
        made = true;
    }
    // A new secret is read back from the file as well, so the one in use is the one that was
    // stored. Text that does not parse leaves it empty, and SignIn fails.
    secret =
        PlayerSecret::Parse(Text::Trim(Files::ReadText(file, 1024).value_or(""))).value_or(Bytes());
    return IsSignedIn() ? Status::Success : Status::InternalError;
}

bool IsSignedIn() {
    return !secret.empty();
}

bool IsNew() {
    return made;
}

std::string Id() {
    return IsSignedIn() ? PlayerSecret::IdOf(PlayerSecret::HashOf(secret)) : "";
}

Bytes RoomKey() {
    return IsSignedIn() && roomKey.server == Settings::Current().server.ToString() ? roomKey.key
                                                                                   : Bytes();
}

void FetchRoomKey() {
    // Remembered for the answer, because the settings may name another server by the time it
    // comes.
    const std::string server = Settings::Current().server.ToString();
    // One request at a time, and none while the key for this server is known. After a failure the
    // next call asks again.
    if (roomKey.asking || !RoomKey().empty())
        return;
    std::optional<Http::Request> request =
        SignedRequest("POST", "/account/room-key", ROOM_KEY_TIMEOUT);
    if (!request)
        return;
    roomKey.asking = true;
    AskForToken(std::move(*request), [server](std::optional<std::string> token) {
        roomKey.asking = false;
        if (const auto key = token ? Crypto::FromHex(*token) : std::nullopt)
            roomKey = {server, *key};
        else
            Log::Warning("The server gave no room key; rooms will not know this account's id");
    });
}

bool IsFetchingRoomKey() {
    return roomKey.asking;
}

Http::Request ServerRequest(std::string method, std::string_view path, double timeoutSeconds) {
    const Settings& settings = Settings::Current();
    return {.method = std::move(method),
            .url = fmt::format("{}://{}{}", settings.serverTls ? "https" : "http",
                               settings.server.ToString(), path),
            .timeoutSeconds = timeoutSeconds};
}

std::optional<Http::Request> SignedRequest(std::string method, std::string_view path,
                                           double timeoutSeconds) {
    const Settings& settings = Settings::Current();
    if (!IsSignedIn() || !(settings.serverTls || IsLoopback(settings.server.host)))
        return std::nullopt;
    Http::Request request = ServerRequest(std::move(method), path, timeoutSeconds);
    request.headers["Authorization"] = "Bearer " + Crypto::ToHex(secret);
    return request;
}

void RequestServerAccess(std::function<void(std::optional<std::string>)> done) {
    if (std::optional<Http::Request> request =
            SignedRequest("POST", "/account/code", SIGN_IN_TIMEOUT))
        AskForToken(std::move(*request), std::move(done));
    else
        done(std::nullopt);
}

void SignInWithCode(const std::string& code, std::function<void(std::optional<std::string>)> done) {
    // Carries the code but not the secret, so it also works before SignIn.
    Http::Request request = ServerRequest("POST", "/account/sign-in", SIGN_IN_TIMEOUT);
    request.body = code;
    AskForToken(std::move(request), std::move(done));
}

} // namespace Account
