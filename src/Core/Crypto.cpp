/*
 * Wraps OpenSSL's cipher, hash and random functions in byte containers, with hex conversion beside
 * them. Encrypt and Decrypt share RunCipher, which differs between them only in direction and
 * padding. Bad cipher or hex input yields nothing, while a lack of random numbers throws.
 */
#include "Core/Crypto.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <charconv>

namespace Crypto {
namespace {

constexpr size_t KEY_SIZE = 32;
constexpr size_t BLOCK_SIZE = 16;

enum class Direction { Decrypt, Encrypt };

std::optional<Bytes> RunCipher(Direction direction, ByteSpan input, ByteSpan key, ByteSpan iv,
                               Padding padding) {
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(),
                                                                             EVP_CIPHER_CTX_free);
    // OpenSSL gets the key and vector as bare pointers and reads fixed lengths from them, so a
    // short one must be stopped here.
    if (!context || key.size() != KEY_SIZE || iv.size() != BLOCK_SIZE)
        return std::nullopt;

    // Padding adds 1 to 16 bytes, so one spare block is enough: 32 bytes of plain text become 48.
    Bytes output(input.size() + BLOCK_SIZE);
    int body = 0, tail = 0;
    // The order matters: padding is set on an initialised context, and the final call writes
    // behind what the update wrote. The first step to fail ends the chain.
    if (!EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                           direction == Direction::Encrypt) ||
        !EVP_CIPHER_CTX_set_padding(context.get(), padding == Padding::Pkcs7) ||
        !EVP_CipherUpdate(context.get(), output.data(), &body, input.data(), int(input.size())) ||
        !EVP_CipherFinal_ex(context.get(), output.data() + body, &tail))
        return std::nullopt;
    // Drops the unused room. Encrypting 20 bytes allocates 36 and fills 16 + 16 = 32.
    output.resize(size_t(body + tail));
    return output;
}

} // namespace

std::optional<Bytes> Encrypt(ByteSpan plain, ByteSpan key, ByteSpan iv) {
    return RunCipher(Direction::Encrypt, plain, key, iv, Padding::Pkcs7);
}

std::optional<Bytes> Decrypt(ByteSpan cipher, ByteSpan key, ByteSpan iv, Padding padding) {
    return RunCipher(Direction::Decrypt, cipher, key, iv, padding);
}

Bytes Sha256(ByteSpan data) {
    Bytes digest(SHA256_DIGEST_LENGTH);
    SHA256(data.data(), data.size(), digest.data());
    return digest;
}

Bytes HmacSha256(ByteSpan key, ByteSpan data) {
    Bytes digest(SHA256_DIGEST_LENGTH);
    unsigned length = 0;
    HMAC(EVP_sha256(), key.data(), int(key.size()), data.data(), data.size(), digest.data(),
         &length);
    return digest;
}

Bytes RandomBytes(size_t count) {
    Bytes bytes(count);
    if (RAND_bytes(bytes.data(), int(count)) != 1)
        throw std::runtime_error("The system has no source of random numbers");
    return bytes;
}

bool SecretsMatch(ByteSpan a, ByteSpan b) {
    // CRYPTO_memcmp reads the same count from both sides, so the lengths must agree before it
    // runs.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string ToHex(ByteSpan bytes) {
    // Two digits for each byte, leading zero included, keep the text in step with the pairs that
    // FromHex reads.
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::optional<Bytes> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    Bytes bytes(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char* pair = hex.data() + 2 * i;
        // Both characters must be consumed: "4g" stops after the 4 and is refused.
        if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2)
            return std::nullopt;
    }
    return bytes;
}

} // namespace Crypto
