/*
 * Reads the key from a line of hex, and makes one only where no file is found.
 */
#include "Server/ServerKey.h"

#include "Core/Crypto.h"
#include "Core/Text.h"

namespace {

constexpr size_t KEY_BYTES = 32;

} // namespace

Bytes LoadServerKey(const Path& dataFolder) {
    const Path file = dataFolder / "server-key";
    if (const auto text = Files::ReadText(file, 1024))
        if (auto key = Crypto::FromHex(Text::Trim(*text)); key && key->size() == KEY_BYTES)
            return *key;
    // A damaged key is not overwritten, since a new one would change the room key of every
    // account.
    if (std::error_code error; std::filesystem::exists(file, error))
        throw std::runtime_error(file.string() + " is not a key; remove it to make a new one");
    Bytes key = Crypto::RandomBytes(KEY_BYTES);
    // A key that was not kept would be a different one after a restart.
    if (Files::Write(file, AsBytes(Crypto::ToHex(key) + "\n"), Files::Access::OwnerOnly))
        throw std::runtime_error("Cannot write " + file.string());
    return key;
}
