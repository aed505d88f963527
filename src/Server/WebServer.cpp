#include "Server/WebServer.h"

#include "Core/Clock.h"
#include "Core/Installation.h"
#include "Core/Json.h"
#include "Core/Log.h"
#include "Core/PlainName.h"
#include "Core/PlayerSecret.h"
#include "Server/BoundedListener.h"
#include "Server/ConfigFile.h"
#include "Server/SaveStore.h"
#include "Server/ServerKey.h"

#include <charconv>

using httplib::Request;
using httplib::Response;

namespace {

constexpr size_t MAX_HEAD_SIZE = 16 << 10;
constexpr size_t MAX_REQUEST_SIZE = 256 << 10;
constexpr size_t MAX_PACK_SIZE = 64 << 20;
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
    SERVER_ERROR = 500,
    UNAVAILABLE = 503,
    INSUFFICIENT_STORAGE = 507,
};

struct Answer {
    Status status = OK;
    std::string body;
};

// The hash of the secret that the request carries.
std::optional<std::string> AccountOf(const Request& request) {
    constexpr std::string_view SCHEME = "Bearer ";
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
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// The library's limit covers only bodies that are plain and state their length.
httplib::Server::HandlerResponse RefuseUnboundedBodies(const Request& request, Response& response) {
    const bool bounded = !request.has_header("Transfer-Encoding") &&
                         !request.has_header("Content-Encoding") &&
                         (request.method == "GET" || request.has_header("Content-Length"));
    if (bounded)
        return httplib::Server::HandlerResponse::Unhandled;
    response.status = LENGTH_REQUIRED;
    return httplib::Server::HandlerResponse::Handled;
}

} // namespace

struct WebServer::Service {
    struct Code {
        std::string playerId;
        double expires;
    };

    explicit Service(const Options& options)
        : dataFolder(options.dataFolder), saves(dataFolder / "server.db"),
          listener(MakeBoundedListener(options.certificate, options.key,
                                       {MAX_HEAD_SIZE, HEAD_SECONDS, BODY_SECONDS})) {}

    httplib::Server::Handler Route(Answer (Service::*handle)(const Request&)) {
        return [this, handle](const Request& request, Response& response) {
            Answer answer{SERVER_ERROR};
            Log::Guard("a web request", [&] { answer = (this->*handle)(request); });
            response.status = answer.status;
            response.set_content(answer.body, "application/octet-stream");
        };
    }

    Answer IssueCode(const Request& request) {
        const std::optional<std::string> account = AccountOf(request);
        if (!account)
            return {UNAUTHORIZED};
        const std::lock_guard lock(codesMutex);
        const double now = Clock::Monotonic();
        std::erase_if(codes, [now](const auto& entry) { return entry.second.expires < now; });
        if (codes.size() >= MAX_OPEN_CODES)
            return {UNAVAILABLE};
        const std::string code = Crypto::ToHex(Crypto::RandomBytes(16));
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
            if (!played)
                return {BAD_REQUEST};
            replacing = played;
        }
        if (playedMs < 0 || !IsPlainName(request.matches.str(1)))
            return {BAD_REQUEST};
        constexpr std::array STATUS_BY_OUTCOME{OK, CONFLICT, INSUFFICIENT_STORAGE};
        return {STATUS_BY_OUTCOME[size_t(
            saves.Write(*account, request.matches[1], playedMs, request.body, replacing))]};
    }

    Answer Config(const Request&) { return {OK, config.Text()}; }

    // The operator's own, or else one that ships with the game.
    std::optional<std::string> FindPack(const std::string& name) const {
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
        return {OK, WriteJson({{"size", pack->size()},
                               {"sha256", Crypto::ToHex(Crypto::Sha256(AsBytes(*pack)))}})};
    }

    Answer PackContent(const Request& request) {
        std::optional<std::string> pack = FindPack(request.matches[1]);
        return pack ? Answer{OK, std::move(*pack)} : Answer{NOT_FOUND};
    }

    const Path dataFolder;
    const ConfigFile config{dataFolder};
    const Bytes serverKey = LoadServerKey(dataFolder);
    SaveStore saves;
    std::mutex codesMutex;
    std::map<std::string, Code> codes;
    std::unique_ptr<httplib::Server> listener;
    std::thread thread;
};

WebServer::WebServer(const Options& options) : _service(std::make_unique<Service>(options)) {
    std::signal(SIGPIPE, SIG_IGN);
    httplib::Server& listener = *_service->listener;
    listener.set_payload_max_length(MAX_REQUEST_SIZE);
    listener.set_pre_routing_handler(RefuseUnboundedBodies);
    listener.set_keep_alive_max_count(1);
    listener.set_keep_alive_timeout(PATIENCE_SECONDS);
    listener.set_read_timeout(PATIENCE_SECONDS);
    listener.set_write_timeout(PATIENCE_SECONDS);
    listener.new_task_queue = [] { return new httplib::ThreadPool(THREADS); };

    // Bounded lengths: the regular expressions recurse on every character.
    listener.Post("/account/code", _service->Route(&Service::IssueCode));
    listener.Post("/account/sign-in", _service->Route(&Service::SignIn));
    listener.Post("/account/room-key", _service->Route(&Service::RoomKey));
    listener.Get("/saves/([^/]{1,64})", _service->Route(&Service::ReadSave));
    listener.Put("/saves/([^/]{1,64})", _service->Route(&Service::WriteSave));
    listener.Get("/config", _service->Route(&Service::Config));
    listener.Get("/packs/([^/]{1,64})", _service->Route(&Service::PackListing));
    listener.Get("/packs/([^/]{1,64})/content", _service->Route(&Service::PackContent));

    if (!listener.bind_to_port(options.listen.host, options.listen.port))
        throw std::runtime_error("Cannot listen for HTTP on " + options.listen.ToString());
    _service->thread = std::thread([&listener] { listener.listen_after_bind(); });
    // Stopping does nothing to a listener that has yet to start.
    while (!listener.is_running())
        std::this_thread::yield();
}

WebServer::~WebServer() {
    _service->listener->stop();
    _service->thread.join();
}
