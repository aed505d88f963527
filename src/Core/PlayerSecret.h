// What the game and the server agree on about an account: the secret that the player holds, the
// hash that the server keeps, and the id that everyone may see.
#pragma once

#include "Core/Crypto.h"

namespace PlayerSecret {

inline constexpr size_t SIZE = 32;

inline std::optional<Bytes> Parse(std::string_view hex) {
    return hex.size() == 2 * SIZE ? Crypto::FromHex(hex) : std::nullopt;
}

// The secret is random and long, so a plain hash of it cannot be searched.
inline std::string HashOf(ByteSpan secret) {
    return Crypto::ToHex(Crypto::Sha256(secret));
}

inline std::string IdOf(std::string_view hash) {
    constexpr size_t ID_DIGITS = 24;
    return Crypto::ToHex(Crypto::Sha256(AsBytes(hash))).substr(0, ID_DIGITS);
}

// A room server proves ids by challenge and answer, so that nothing seen on the wire can be used
// again. It gives each account a key of its own, derived from its server key; the account fetches
// it once it has shown its secret over a channel that others cannot read.
inline Bytes RoomKeyOf(ByteSpan serverKey, std::string_view id) {
    return Crypto::HmacSha256(serverKey, AsBytes(id));
}

inline Bytes AnswerOf(ByteSpan roomKey, ByteSpan challenge) {
    return Crypto::HmacSha256(roomKey, challenge);
}

inline bool Proves(ByteSpan answer, ByteSpan serverKey, std::string_view id, ByteSpan challenge) {
    return !serverKey.empty() && !challenge.empty() &&
           Crypto::SecretsMatch(answer, AnswerOf(RoomKeyOf(serverKey, id), challenge));
}

} // namespace PlayerSecret
