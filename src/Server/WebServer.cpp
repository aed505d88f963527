/*
 * Answers the game's web requests: sign-in codes, room keys, saved games, the configuration and
 * packs. The constructor sets limits and routes, then binds, then starts the thread that serves;
 * the destructor stops and joins it. Route turns the Answer of a Service method into the response.
 * Requests for codes, room keys and saves name their account by the hash of the secret they carry,
 * so no session is kept. Handlers may run at the same time on the listener's threads, and share
 * the one Service.
 */
#include "Server/WebServer.h"

#include "Core/Clock.h"
#include "Core/Installation.h"
#include "Core/Json.h"
#include "Core/Log.h"
#include "Core/PlainName.h"
#include "Core/PlayerSecret.h"
#include "Server/Allowance.h"
#include "Server/BoundedListener.h"
#include "Server/ConfigFile.h"
#include "Server/SaveStore.h"
#include "Server/ServerKey.h"

#include <charconv>
#include <cmath>

using httplib::Request;
using httplib::Response;

namespace {

constexpr size_t MAX_HEAD_SIZE = 16 << 10;
constexpr size_t MAX_REQUEST_SIZE = 256 << 10;
constexpr size_t MAX_PACK_SIZE = 64 << 20;
// Codes live in memory, so their number is bounded; beyond it IssueCode answers UNAVAILABLE until
// some expire or are used.
constexpr size_t MAX_OPEN_CODES = 10'000;
constexpr double CODE_LIFETIME = 60;
constexpr time_t PATIENCE_SECONDS = 3;

enum Status {
    OK = 200,
    BAD_REQUEST = 400,
    UNAUTHORIZED = 401,
    NOT_FOUND = 404,
    CONFLICT = 409,
    LENGTH_REQUIRED = 411,
    TOO_MANY_REQUESTS = 429,
    SERVER_ERROR = 500,
    UNAVAILABLE = 503,
    INSUFFICIENT_STORAGE = 507,
};

struct Answer {
    Status status = OK;
    std::string body;
    double retryAfter = 0; // seconds, for a refusal that will not last
};

// The hash of the secret that the request carries.
std::optional<std::string> AccountOf(const Request& request) {
    constexpr std::string_view SCHEME = "Bearer ";
    // A missing header comes back empty and fails the prefix test, so it ends like a malformed
    // secret: no account.
    const std::string header = request.get_header_value("Authorization");
    const std::optional<Bytes> secret = header.starts_with(SCHEME)
                                            ? PlayerSecret::Parse(header.substr(SCHEME.size()))
                                            : std::nullopt;
    return secret ? std::optional(PlayerSecret::HashOf(*secret)) : std::nullopt;
}

// Digits only, as the game writes them.
std::optional<int64_t> ParsePlayedMs(const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" gives 12 and only the
    // test of `end` refuses it. Empty text and numbers too large for 64 bits come back as errors.
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// The library's limit covers only bodies that are plain and state their length.
httplib::Server::HandlerResponse RefuseUnboundedBodies(const Request& request, Response& response) {
    // A chunked body states no length, and a compressed one can grow far beyond the length it
    // states. Handled ends the request here, before any route sees it.
    const bool bounded = !request.has_header("Transfer-Encoding") &&
                         !request.has_header("Content-Encoding") &&
                         (request.method == "GET" || request.has_header("Content-Length"));
    if (bounded)
        return httplib::Server::HandlerResponse::Unhandled;
    response.status = LENGTH_REQUIRED;
    return httplib::Server::HandlerResponse::Handled;
}

} // namespace

// What the handlers share. It must outlive the listener's thread, since each route holds a pointer
// to it.
struct WebServer::Service {
    struct Code {
        std::string playerId;
        double expires;
    };

    explicit Service(const Options& options)
        : dataFolder(options.dataFolder), saves(dataFolder / "server.db", SAVE_BYTES_PER_ADDRESS),
          listener(MakeBoundedListener(options.certificate, options.key,
                                       {.headBytes = MAX_HEAD_SIZE,
                                        .headSeconds = HEAD_SECONDS,
                                        .bodySeconds = BODY_SECONDS,
                                        .threads = THREADS,
                                        .threadsPerAddress = THREADS_PER_ADDRESS,
                                        .connections = CONNECTIONS,
                                        .connectionsPerAddress = CONNECTIONS_PER_ADDRESS,
                                        .requestBurst = REQUEST_BURST,
                                        .requestsPerSecond = REQUESTS_PER_SECOND})) {}

    httplib::Server::Handler Route(Answer (Service::*handle)(const Request&)) {
        return [this, handle](const Request& request, Response& response) {
            // Stays the answer when the handler throws before it can give its own.
            Answer answer{SERVER_ERROR};
            Log::Guard("a web request", [&] { answer = (this->*handle)(request); });
            response.status = answer.status;
            // Rounded up, so that a wait of 0.2 seconds is sent as 1 and not as 0, which would
            // invite a retry too soon.
            if (answer.retryAfter > 0)
                response.set_header("Retry-After",
                                    std::to_string(int64_t(std::ceil(answer.retryAfter))));
            response.set_content(answer.body,
                                 answer.status == OK ? "application/octet-stream" : "text/plain");
        };
    }

    Answer IssueCode(const Request& request) {
        const std::optional<std::string> account = AccountOf(request);
        if (!account)
            return {UNAUTHORIZED};
        const std::lock_guard lock(codesMutex);
        const double now = Clock::Monotonic();
        // Expired codes go first, so that they do not count towards the limit.
        std::erase_if(codes, [now](const auto& entry) { return entry.second.expires < now; });
        if (codes.size() >= MAX_OPEN_CODES)
            return {UNAVAILABLE};
        const std::string code = Crypto::ToHex(Crypto::RandomBytes(16));
        // The code stands for the id alone: whoever signs in with it learns who the player is, but
        // not the secret.
        codes[code] = {PlayerSecret::IdOf(*account), now + CODE_LIFETIME};
        return {OK, code};
    }

    // The key with which the account proves its id to the rooms.
    Answer RoomKey(const Request& request) {
        const std::optional<std::string> account = AccountOf(request);
        if (!account)
            return {UNAUTHORIZED};
        return {OK,
                Crypto::ToHex(PlayerSecret::RoomKeyOf(serverKey, PlayerSecret::IdOf(*account)))};
    }

    Answer SignIn(const Request& request) {
        const std::lock_guard lock(codesMutex);
        // Taking the entry out under the lock makes a code work once, even when two requests bring
        // it together. A code issued at second 100 is still good at 160 and refused after that; an
        // expired one is removed as well.
        const auto entry = codes.extract(request.body);
        if (!entry || entry.mapped().expires < Clock::Monotonic())
            return {UNAUTHORIZED};
        return {OK, entry.mapped().playerId};
    }

    Answer ReadSave(const Request& request) {
        const std::optional<std::string> account = AccountOf(request);
        if (!account)
            return {UNAUTHORIZED};
        const std::optional<std::string> content = saves.Read(*account, request.matches[1]);
        return content ? Answer{OK, *content} : Answer{NOT_FOUND};
    }

    Answer WriteSave(const Request& request) {
        const std::optional<std::string> account = AccountOf(request);
        if (!account)
            return {UNAUTHORIZED};
        // Negative to begin with, so that a body that yields no time is refused below.
        int64_t playedMs = -1;
        try {
            ReadField(ParseJson(request.body).value_or(Json()), "playedMs", playedMs);
        } catch (const JsonTypeError&) {
            return {BAD_REQUEST};
        }
        std::optional<int64_t> replacing;
        if (request.has_param("replacing")) {
            const std::optional<int64_t> played =
                ParsePlayedMs(request.get_param_value("replacing"));
            // An unreadable value is refused rather than ignored, as the save would otherwise be
            // judged as if nothing were to be replaced.
            if (!played)
                return {BAD_REQUEST};
            replacing = played;
        }
        // The route only ensures 1 to 64 characters without a slash; the name must pass this test
        // too before anything is stored under it.
        if (playedMs < 0 || !IsPlainName(request.matches.str(1)))
            return {BAD_REQUEST};

        // In this order, so that made-up accounts are turned away before they are remembered.
        const std::string address = ClientGroup(request.remote_addr);
        // The tests stop at the first that fails, so the allowance is spent only when an address
        // that is not exempt brings an account the store does not know.
        if (!IsExemptClient(address) && !saves.HasAccount(*account) && !newAccounts.Take(address))
            return {TOO_MANY_REQUESTS, "Too many new accounts from this address.",
                    newAccounts.SecondsUntil(address)};
        // Counted by account, and exempt addresses are held to it too.
        if (!saveRate.Take(*account))
            return {TOO_MANY_REQUESTS, "This account saves too often; the next save will do.",
                    saveRate.SecondsUntil(*account)};
        switch (
            saves.Write(*account, address, request.matches[1], playedMs, request.body, replacing)) {
        case SaveStore::Outcome::Stored: return {OK};
        case SaveStore::Outcome::Older: return {CONFLICT};
        case SaveStore::Outcome::Full: return {INSUFFICIENT_STORAGE, "The server is full."};
        case SaveStore::Outcome::OverBudget:
            return {INSUFFICIENT_STORAGE, "The accounts of this address hold all they may."};
        }
        // Each outcome returns above; this gives the function a result for a value that has no
        // case.
        return {SERVER_ERROR};
    }

    Answer Config(const Request&) { return {OK, config.Text()}; }

    // The operator's own, or else one that ships with the game.
    std::optional<std::string> FindPack(const std::string& name) const {
        // The data folder comes first, so an operator's pack hides a shipped one of the same name.
        // The name is tested before it becomes part of a path.
        for (const Path& folder : {dataFolder, InstalledAssets()})
            if (IsPlainName(name))
                if (auto content =
                        Files::ReadText(folder / "packs" / (name + ".pack"), MAX_PACK_SIZE))
                    return content;
        return std::nullopt;
    }

    Answer PackListing(const Request& request) {
        const std::optional<std::string> pack = FindPack(request.matches[1]);
        if (!pack)
            return {NOT_FOUND};
        // Size and hash are of the file as it is now. PackContent reads it anew, so a pack
        // replaced between the two requests will not match this hash.
        return {OK, WriteJson({{"size", pack->size()},
                               {"sha256", Crypto::ToHex(Crypto::Sha256(AsBytes(*pack)))}})};
    }

    Answer PackContent(const Request& request) {
        std::optional<std::string> pack = FindPack(request.matches[1]);
        return pack ? Answer{OK, std::move(*pack)} : Answer{NOT_FOUND};
    }

    // Must stay the first member: members are initialised in the order they are declared, and the
    // configuration, the key and the database path are all made from it.
    const Path dataFolder;
    const ConfigFile config{dataFolder};
    const Bytes serverKey = LoadServerKey(dataFolder);
    SaveStore saves;
    Allowance newAccounts{NEW_ACCOUNTS_PER_SECOND, NEW_ACCOUNT_BURST};
    Allowance saveRate{SAVES_PER_SECOND, SAVE_BURST};
    // Guards `codes`, which IssueCode and SignIn change from different threads.
    std::mutex codesMutex;
    std::map<std::string, Code> codes;
    // Declared after what the handlers use, so that it is destroyed before them.
    std::unique_ptr<BoundedListener> listener;
    std::thread thread;
};

WebServer::WebServer(const Options& options) : _service(std::make_unique<Service>(options)) {
    // Writing to a connection that the client has closed raises this signal, which would by
    // default end the process.
    std::signal(SIGPIPE, SIG_IGN);
    httplib::Server& listener = _service->listener->Routes();
    listener.set_payload_max_length(MAX_REQUEST_SIZE);
    // Goes with the limit above, which holds only for the bodies that this lets through.
    listener.set_pre_routing_handler(RefuseUnboundedBodies);
    listener.set_keep_alive_max_count(1);
    listener.set_keep_alive_timeout(PATIENCE_SECONDS);
    listener.set_read_timeout(PATIENCE_SECONDS);
    listener.set_write_timeout(PATIENCE_SECONDS);

    // Bounded lengths: the regular expressions recurse on every character.
    listener.Post("/account/code", _service->Route(&Service::IssueCode));
    listener.Post("/account/sign-in", _service->Route(&Service::SignIn));
    listener.Post("/account/room-key", _service->Route(&Service::RoomKey));
    listener.Get("/saves/([^/]{1,64})", _service->Route(&Service::ReadSave));
    listener.Put("/saves/([^/]{1,64})", _service->Route(&Service::WriteSave));
    listener.Get("/config", _service->Route(&Service::Config));
    // The pattern must match the whole path and admits no slash in the name, so it does not catch
    // the "/content" requests of the next route.
    listener.Get("/packs/([^/]{1,64})", _service->Route(&Service::PackListing));
    listener.Get("/packs/([^/]{1,64})/content", _service->Route(&Service::PackContent));

    // Bound on the caller's thread, so that a port already taken throws out of the constructor,
    // where GameServer can try another. The routes are all in place before the first request can
    // come.
    _service->listener->Bind(options.listen);
    _service->thread = std::thread([this] { _service->listener->Run(); });
}

WebServer::~WebServer() {
    // Run returns only after Stop, so the join must come second. Without the join, destroying the
    // running thread would end the process.
    _service->listener->Stop();
    _service->thread.join();
}
