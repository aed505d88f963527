// Encryption, hashes and secrets.
#pragma once

#include "Core/Bytes.h"

#include <optional>
#include <string>

namespace Crypto {

enum class Padding { Pkcs7, None };

// AES-256 in CBC mode. Nothing when the key is not 32 bytes, the vector not 16, or the data does
// not fit the padding.
std::optional<Bytes> Encrypt(ByteSpan plain, ByteSpan key, ByteSpan iv);
std::optional<Bytes> Decrypt(ByteSpan cipher, ByteSpan key, ByteSpan iv,
                             Padding padding = Padding::Pkcs7);

Bytes Sha256(ByteSpan data);
Bytes HmacSha256(ByteSpan key, ByteSpan data);
Bytes RandomBytes(size_t count);
// Takes as long wherever the two differ.
bool SecretsMatch(ByteSpan a, ByteSpan b);

std::string ToHex(ByteSpan bytes);
std::optional<Bytes> FromHex(std::string_view hex);

} // namespace Crypto
