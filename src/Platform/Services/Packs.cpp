/*
 * Downloads packs into the data folder and answers questions about those already there. A download
 * takes two requests: Download asks for the listing, which gives a size and a hash, and
 * FetchContent then asks for the content that must match them. Nothing is written before the hash
 * agrees, so a pack counts as installed simply because its file exists, and no other record is
 * kept. A download that goes wrong ends in Fail, which logs the reason and reports Failed.
 */
#include "Platform/Services/Packs.h"

#include "Core/Crypto.h"
#include "Core/Json.h"
#include "Core/Log.h"
#include "Core/PlainName.h"
#include "Platform/Folders.h"
#include "Platform/Services/Account.h"

namespace Packs {
namespace {

using Report = std::function<void(const State&)>;

constexpr int64_t MAX_SIZE = 64 << 20;
constexpr double LISTING_TIMEOUT = 5;
constexpr double DOWNLOAD_TIMEOUT = 300;

struct Listing {
    int64_t size = 0;
    std::string sha256;
};

// Empty, and so no file at all, for a name that could lead elsewhere.
Path PathOf(const std::string& name) {
    return IsPlainName(name) ? Folders::Data() / "packs" / (name + ".pack") : Path();
}

// A size outside 1 to 67,108,864 bytes is refused here, and FetchContent relies on that: its total
// is never zero, so total - 1 cannot wrap round.
std::optional<Listing> ReadListing(const Http::Response& response) try {
    const Json json = ParseJson(response.IsSuccess() ? response.body : "").value_or(Json());
    Listing listing;
    ReadField(json, "size", listing.size);
    ReadField(json, "sha256", listing.sha256);
    return listing.size > 0 && listing.size <= MAX_SIZE ? std::optional(listing) : std::nullopt;
} catch (const JsonTypeError&) {
    return std::nullopt;
}

void Fail(const std::string& name, std::string_view reason, const Report& report) {
    Log::Warning("Cannot download the pack '{}': {}", name, reason);
    report({Status::Failed});
}

void FetchContent(const std::string& name, const Listing& listing, const Report& report) {
    const auto total = size_t(listing.size);
    Http::Request request =
        Account::ServerRequest("GET", "/packs/" + name + "/content", DOWNLOAD_TIMEOUT);
    // The size announced in the listing replaces Request's default limit of 1 MiB, which a larger
    // pack would exceed.
    request.maxResponseSize = total;
    // Short of the total until the hash has been checked.
    request.onProgress = [=](size_t received) {
        // With a total of 1,000, the last of the content still reports 999; only Completed reports
        // 1,000.
        report({Status::Downloading, std::min(received, total - 1), total});
    };
    Http::Send(std::move(request), [=](const Http::Response& response) {
        if (!response.IsSuccess())
            return Fail(name, response.error, report);
        if (Crypto::ToHex(Crypto::Sha256(AsBytes(response.body))) != listing.sha256)
            return Fail(name, "it does not match its hash", report);
        if (const std::error_code error = Files::Write(PathOf(name), AsBytes(response.body)))
            return Fail(name, error.message(), report);
        report({Status::Completed, total, total});
    });
}

} // namespace

State StateOf(const std::string& name) {
    std::error_code ignored;
    // The error is dropped, so a missing file and a folder that cannot be read both come out as
    // NotInstalled.
    return {std::filesystem::is_regular_file(PathOf(name), ignored) ? Status::Completed
                                                                    : Status::NotInstalled};
}

void Download(const std::string& name, Report report) {
    // The name is joined to the request's path without escaping, so it has to be checked first.
    if (!IsPlainName(name))
        return Fail(name, "that is no pack's name", report);
    Http::Send(Account::ServerRequest("GET", "/packs/" + name, LISTING_TIMEOUT),
               [name, report](const Http::Response& response) {
                   if (const std::optional<Listing> listing = ReadListing(response))
                       FetchContent(name, *listing, report);
                   else
                       Fail(name, response.IsSuccess() ? "its listing is damaged" : response.error,
                            report);
               });
}

void Remove(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(PathOf(name), ignored);
}

std::optional<Bytes> Read(const std::string& name) {
    return Files::Read(PathOf(name), MAX_SIZE);
}

} // namespace Packs
