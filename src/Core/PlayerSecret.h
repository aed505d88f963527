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

// Shows a room server that the id is the player's own. It does not give the secret away, so it
// opens no saved game; but whoever copies it can claim the id in rooms.
inline Bytes ProofOf(ByteSpan secret) {
    return Crypto::Sha256(secret);
}

inline bool Proves(ByteSpan proof, std::string_view id) {
    constexpr size_t PROOF_SIZE = 32;
    return proof.size() == PROOF_SIZE && IdOf(Crypto::ToHex(proof)) == id;
}

} // namespace PlayerSecret
