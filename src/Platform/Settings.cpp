/*
 * Fills a Settings object from a JSON file. Current loads the shipped file on first use, and
 * Override lays a file's entries over the values already there. ReadAddress and ReadHex start from
 * the present value, so an entry that the file leaves out keeps it.
 */
#include "Platform/Settings.h"

#include "Core/Crypto.h"
#include "Core/Json.h"
#include "Platform/Folders.h"

#include <fmt/format.h>

namespace {

constexpr size_t MAX_FILE_SIZE = 1 << 20;

void ReadAddress(const Json& document, const char* key, Address& address) {
    std::string text = address.ToString();
    ReadField(document, key, text);
    const std::optional<Address> parsed = Address::Parse(text);
    if (!parsed)
        throw std::runtime_error(fmt::format("\"{}\" must be HOST or HOST:PORT", key));
    address = *parsed;
}

// Text that is not hex becomes empty bytes and so fails the size check too. The check also runs
// for an entry left out, so the shipped file has to hold both mapKey, with 64 digits, and mapIv,
// with 32.
void ReadHex(const Json& document, const char* key, size_t size, Bytes& bytes) {
    std::string text = Crypto::ToHex(bytes);
    ReadField(document, key, text);
    bytes = Crypto::FromHex(text).value_or(Bytes());
    if (bytes.size() != size)
        throw std::runtime_error(fmt::format("\"{}\" must be {} hex digits", key, 2 * size));
}

} // namespace

Settings& Settings::Current() {
    // If this throws, the static stays uninitialised and the next call reads the file again.
    static Settings current = [] {
        Settings shipped;
        shipped.Override(Folders::Assets() / "settings.json");
        return shipped;
    }();
    return current;
}

void Settings::Override(const Path& file) try {
    const std::optional<std::string> text = Files::ReadText(file, MAX_FILE_SIZE);
    // An unreadable file is parsed as empty text, which is not JSON; text then tells the two
    // messages apart.
    const std::optional<Json> document = ParseJson(text.value_or(""));
    if (!document)
        throw std::runtime_error(text ? "it is not JSON" : "it cannot be read");
    ReadAddress(*document, "server", server);
    ReadField(*document, "serverTls", serverTls);
    ReadField(*document, "serverAuthority", serverAuthority);
    ReadField(*document, "probeHost", probeHost);
    ReadField(*document, "storeLink", storeLink);
    ReadField(*document, "testBackendLink", testBackendLink);
    ReadHex(*document, "mapKey", 32, mapKey);
    ReadHex(*document, "mapIv", 16, mapIv);
} catch (const std::runtime_error& error) {
    throw std::runtime_error(fmt::format("Bad settings in {}: {}", file.string(), error.what()));
}
