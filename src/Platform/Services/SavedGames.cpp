#include "Platform/Services/SavedGames.h"

#include "Core/Crypto.h"
#include "Core/Json.h"
#include "Core/Log.h"
#include "Platform/Folders.h"
#include "Platform/Services/Account.h"

namespace SavedGames {
namespace {

constexpr double OPEN_TIMEOUT = 4;
constexpr double UPLOAD_TIMEOUT = 15;
constexpr size_t MAX_SIZE = 1 << 20;

// By account, so that a copied-in account does not inherit another's progress.
Path CachePath(const std::string& name) {
    return Folders::Data() / "saves" / fmt::format("{}-{}.json", name, Account::Id());
}

std::string Wrap(const SavedGame& game) {
    return WriteJson({{"playedMs", game.playedMs},
                      {"description", game.description},
                      {"data", Crypto::ToHex(game.data)}});
}

// A copy whose played time can be read is one, even when the rest is damaged: it then has no data,
// and it is by that time that the copy can be replaced.
std::optional<SavedGame> Unwrap(std::string_view text) {
    const Json json = ParseJson(text).value_or(Json());
    SavedGame game;
    try {
        ReadField(json, "playedMs", game.playedMs);
    } catch (const JsonTypeError&) {
        return std::nullopt;
    }
    try {
        std::string hex;
        ReadField(json, "description", game.description);
        ReadField(json, "data", hex);
        game.data = Crypto::FromHex(hex).value_or(Bytes());
    } catch (const JsonTypeError&) {
        game.data.clear();
    }
    return game;
}

Opened Choose(std::optional<SavedGame> cached, std::optional<SavedGame> remote) {
    // This device's copy is of use only whole: the next commit puts it right.
    if (cached && cached->data.empty())
        cached.reset();
    if (remote && (!cached || remote->playedMs > cached->playedMs))
        return {std::move(remote)};
    return {std::move(cached)};
}

} // namespace

void Open(const std::string& name, std::function<void(const Opened&)> done) {
    std::optional<SavedGame> cached =
        Unwrap(Files::ReadText(CachePath(name), MAX_SIZE).value_or(""));
    const std::optional<Http::Request> request =
        Account::SignedRequest("GET", "/saves/" + name, OPEN_TIMEOUT);
    if (!request)
        return done(Choose(std::move(cached), std::nullopt));
    Http::Send(*request, [cached, done = std::move(done)](const Http::Response& response) {
        done(Choose(cached, response.IsSuccess() ? Unwrap(response.body) : std::nullopt));
    });
}

bool Commit(const std::string& name, const SavedGame& game, std::optional<int64_t> replacing) {
    const std::string wrapped = Wrap(game);
    const bool cached = !Files::Write(CachePath(name), AsBytes(wrapped), Files::Access::OwnerOnly);
    const std::string path =
        "/saves/" + name + (replacing ? fmt::format("?replacing={}", *replacing) : "");
    if (std::optional<Http::Request> request =
            Account::SignedRequest("PUT", path, UPLOAD_TIMEOUT)) {
        request->body = wrapped;
        request->headers["Content-Type"] = "application/json";
        Http::Send(std::move(*request), [](const Http::Response& response) {
            if (!response.IsSuccess())
                Log::Info("The save stays on this device for now: {}", response.error);
        });
    }
    return cached;
}

} // namespace SavedGames
