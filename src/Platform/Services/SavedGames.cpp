/*
 * Keeps each saved game in two files per account, the copy itself and a sync record, and exchanges
 * the copy with the server. Commit writes both files first and then uploads; a successful answer
 * to the newest upload clears the pending mark. Fetch brings the server's copy without storing it,
 * and TakeServerCopy stores it once the caller has chosen it. The identity in the record is a hash
 * of the server's text, so a later Fetch can be compared with what this device last saw.
 */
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
constexpr int NOT_FOUND = 404;
constexpr std::string_view COPY_EXTENSION = ".json", SYNC_EXTENSION = ".sync.json";

// By account, so that a copied-in account does not inherit another's progress.
Path FileOf(const std::string& name, const std::string& account, std::string_view extension) {
    return Folders::Data() / "saves" / fmt::format("{}-{}{}", name, account, extension);
}

// Hashes the exact text, so Commit's upload and a later Fetch give the same identity only if the
// server returns the text byte for byte.
std::string IdentityOf(std::string_view content) {
    return Crypto::ToHex(Crypto::Sha256(AsBytes(content)));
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
        // Hex that does not decode leaves the data empty. A copy with a playedMs of 90000 still
        // comes back with that time; DeviceCopy then turns it down, while Fetch passes it on.
        game.data = Crypto::FromHex(hex).value_or(Bytes());
    } catch (const JsonTypeError&) {
        game.data.clear();
    }
    return game;
}

bool WriteSync(const Path& file, const Sync& sync) {
    Json json{{"seen", sync.seen}, {"pending", sync.pending}};
    if (sync.fromScratch)
        json["fromScratch"] = true;
    const std::string text = WriteJson(json);
    return !Files::Write(file, AsBytes(text), Files::Access::OwnerOnly);
}

// Pending first: a copy that is written and then not marked would pass for one the server has.
bool KeepPending(const std::string& name, const std::string& account, const std::string& wrapped) {
    // Starts from the existing record so that seen and fromScratch survive; only pending changes.
    // If the record cannot be written, the copy is left alone.
    Sync sync = SyncOf(name, account).value_or(Sync());
    sync.pending = true;
    return WriteSync(FileOf(name, account, SYNC_EXTENSION), sync) &&
           !Files::Write(FileOf(name, account, COPY_EXTENSION), AsBytes(wrapped),
                         Files::Access::OwnerOnly);
}

// Of the uploads of this run, the last one asked for: only its answer says what the server holds.
uint64_t lastUpload = 0;

} // namespace

void Fetch(const std::string& name, std::function<void(const ServerCopy&)> done) {
    const std::optional<Http::Request> request =
        Account::SignedRequest("GET", "/saves/" + name, OPEN_TIMEOUT);
    // Without a signed request, done is called before Fetch returns, with the state OutOfReach.
    if (!request)
        return done({});
    Http::Send(*request, [done = std::move(done)](const Http::Response& response) {
        // Any other status, such as 500, or 0 for no answer, leaves the state at OutOfReach, so a
        // server fault is not mistaken for an account without a save.
        ServerCopy copy;
        if (response.status == NOT_FOUND)
            copy.state = ServerCopy::State::Missing;
        else if (response.IsSuccess())
            copy = {ServerCopy::State::Present, Unwrap(response.body), IdentityOf(response.body)};
        done(copy);
    });
}

std::optional<SavedGame> DeviceCopy(const std::string& name, const std::string& account) {
    std::optional<SavedGame> game =
        Unwrap(Files::ReadText(FileOf(name, account, COPY_EXTENSION), MAX_SIZE).value_or(""));
    // Of use only whole.
    return game && !game->data.empty() ? game : std::nullopt;
}

std::optional<Sync> SyncOf(const std::string& name, const std::string& account) {
    const std::optional<std::string> text =
        Files::ReadText(FileOf(name, account, SYNC_EXTENSION), MAX_SIZE);
    if (!text)
        return std::nullopt;
    Sync sync;
    try {
        const Json json = ParseJson(*text).value_or(Json());
        ReadField(json, "seen", sync.seen);
        ReadField(json, "pending", sync.pending);
        if (json.contains("fromScratch"))
            ReadField(json, "fromScratch", sync.fromScratch);
    } catch (const JsonTypeError&) {
        // Unknown, so whatever this device holds may be newer.
        return Sync{.pending = true};
    }
    return sync;
}

std::vector<std::string> AccountsOnDevice(const std::string& name) {
    std::vector<std::string> accounts;
    const std::string prefix = name + "-";
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(Folders::Data() / "saves", error)) {
        const std::string file = entry.path().filename().string();
        // Sync records end in .json as well, so they have to be ruled out. With the name "slot",
        // "slot-abc.json" has 13 characters; less 5 for the prefix and 5 for the extension, that
        // leaves "abc".
        if (file.starts_with(prefix) && file.ends_with(COPY_EXTENSION) &&
            !file.ends_with(SYNC_EXTENSION))
            accounts.push_back(
                file.substr(prefix.size(), file.size() - prefix.size() - COPY_EXTENSION.size()));
    }
    return accounts;
}

void BeginFromScratch(const std::string& name) {
    // Replaces any earlier record: seen becomes empty and pending false. Later commits carry the
    // mark along through KeepPending, until an upload succeeds or a server copy is taken.
    if (!WriteSync(FileOf(name, Account::Id(), SYNC_EXTENSION), {.fromScratch = true}))
        Log::Warning("This device could not note that the account begins here afresh");
}

bool KeepAside(const std::string& name, const std::string& account, const SavedGame& game) {
    return KeepPending(name, account, Wrap(game));
}

void TakeServerCopy(const std::string& name, const ServerCopy& copy) {
    if (copy.state != ServerCopy::State::Present || !copy.game)
        return;
    // If the copy cannot be written, the record is not touched, so it does not name a server copy
    // that this device failed to store.
    const std::string account = Account::Id();
    // The identity is of the server's text, which the device's copy need not repeat.
    if (Files::Write(FileOf(name, account, COPY_EXTENSION), AsBytes(Wrap(*copy.game)),
                     Files::Access::OwnerOnly) ||
        !WriteSync(FileOf(name, account, SYNC_EXTENSION), {copy.identity, false}))
        Log::Warning("This device could not keep the saved game it has taken from the server");
}

bool Commit(const std::string& name, const SavedGame& game, bool upload,
            std::optional<int64_t> replacing, std::function<void(bool taken)> answered) {
    const std::string account = Account::Id();
    std::string wrapped = Wrap(game);
    // The upload goes ahead even when this fails: the server may then hold the only copy.
    const bool kept = KeepPending(name, account, wrapped);
    const std::string path =
        "/saves/" + name + (replacing ? fmt::format("?replacing={}", *replacing) : "");
    std::optional<Http::Request> request =
        upload ? Account::SignedRequest("PUT", path, UPLOAD_TIMEOUT) : std::nullopt;
    // Either no upload was asked for or no request could be signed; answered is not called then.
    if (!request)
        return kept;
    // Say uploads 1 and 2 are both under way: the answer to 1 no longer matches lastUpload and
    // leaves the record pending, and only the answer to 2 may clear it.
    const uint64_t number = ++lastUpload;
    const std::string identity = IdentityOf(wrapped);
    // Where it is now: the answer may come when another device's folder is in use.
    const Path syncFile = FileOf(name, account, SYNC_EXTENSION);
    request->body = std::move(wrapped);
    request->headers["Content-Type"] = "application/json";
    Http::Send(std::move(*request), [syncFile, identity, number,
                                     answered = std::move(answered)](const Http::Response& answer) {
        if (!answer.IsSuccess())
            Log::Info("The save stays on this device for now: {}",
                      answer.error.empty() ? fmt::format("status {}", answer.status)
                                           : answer.error);
        else if (number == lastUpload)
            WriteSync(syncFile, {identity, false});
        if (answered)
            answered(answer.IsSuccess());
    });
    return kept;
}

} // namespace SavedGames
