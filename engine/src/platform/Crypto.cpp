/*
 * Wraps OpenSSL for key derivation from a password, random bytes and AES-256 in CBC mode,
 * decrypting whole buffers but encrypting as a stream. Failures inside OpenSSL come out as
 * CryptoException, and a key or vector of the wrong length as ArgumentException. The encrypting
 * sink hands ciphertext to its inner sink as blocks fill up, and Close must end the stream, since
 * it writes the last block.
 */
#include "engine/platform/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fmt/format.h>

namespace engine::crypto {
namespace {

constexpr std::size_t kKeyLength = 32;
constexpr std::size_t kBlockLength = 16;

[[noreturn]] void Fail(const char* what) {
    const unsigned long code = ERR_get_error();
    char text[256] = "no detail";
    if (code != 0)
        ERR_error_string_n(code, text, sizeof text);
    // ERR_get_error took only the oldest entry; the rest go too, so that a later failure on this
    // thread does not report them as its own.
    ERR_clear_error();
    throw CryptoException(fmt::format("{}: {}", what, text));
}

// OpenSSL gets bare pointers and reads as many bytes as the cipher needs, so a shorter span would
// be read past its end.
void CheckKeyAndIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    if (key.size() != kKeyLength)
        throw ArgumentException("An AES-256 key is 32 bytes", "key");
    if (iv.size() != kBlockLength)
        throw ArgumentException("An AES-CBC vector is 16 bytes", "iv");
}

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

}  // namespace

Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                     int iterations, std::size_t length) {
    Bytes key(length);
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()),
                          static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(length), key.data()) != 1) {
        Fail("Key derivation failed");
    }
    return key;
}

Bytes RandomBytes(std::size_t count) {
    Bytes bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        Fail("No secure random bytes");
    return bytes;
}

Bytes AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> ciphertext) {
    CheckKeyAndIv(key, iv);
    // Padding adds 1 to 16 bytes, so even an empty plaintext makes one block and an empty
    // ciphertext cannot be valid.
    if (ciphertext.empty() || ciphertext.size() % kBlockLength != 0) {
        throw CryptoException("The ciphertext is not a whole number of blocks");
    }
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) {
        Fail("Decryption failed");
    }
    Bytes plain(ciphertext.size() + kBlockLength);
    int written = 0;
    int last = 0;
    if (EVP_DecryptUpdate(ctx.get(), plain.data(), &written, ciphertext.data(),
                          static_cast<int>(ciphertext.size())) != 1) {
        Fail("Decryption failed");
    }
    if (EVP_DecryptFinal_ex(ctx.get(), plain.data() + written, &last) != 1) {
        // Bad padding, as a wrong key or damaged data usually gives, has its own message; Fail is
        // not called, so the error queue is cleared here.
        ERR_clear_error();
        throw CryptoException("Padding is invalid and cannot be removed");
    }
    // For a 20-byte plaintext the ciphertext is 32 bytes: the update writes 16, the final call 4,
    // and the buffer shrinks from 48 to 20.
    plain.resize(static_cast<std::size_t>(written + last));
    return plain;
}

struct AesCbcEncryptingSink::Context {
    CipherContext cipher{EVP_CIPHER_CTX_new()};
    Bytes buffer;
};

AesCbcEncryptingSink::AesCbcEncryptingSink(std::span<const std::uint8_t> key,
                                           std::span<const std::uint8_t> iv,
                                           std::unique_ptr<ByteSink> inner)
    : m_Context(std::make_unique<Context>()), m_Inner(std::move(inner)) {
    CheckKeyAndIv(key, iv);
    if (!m_Context->cipher || EVP_EncryptInit_ex(m_Context->cipher.get(), EVP_aes_256_cbc(),
                                                 nullptr, key.data(), iv.data()) != 1) {
        Fail("Encryption failed");
    }
}

// Does not call Close: a sink dropped without it never writes the last block.
AesCbcEncryptingSink::~AesCbcEncryptingSink() = default;

// The cipher keeps a partial block until more bytes come. On a fresh sink, 20 bytes send 16 on,
// and 12 more send the other 16.
void AesCbcEncryptingSink::Write(std::span<const std::uint8_t> bytes) {
    Bytes& out = m_Context->buffer;
    out.resize(bytes.size() + kBlockLength);
    int written = 0;
    if (EVP_EncryptUpdate(m_Context->cipher.get(), out.data(), &written, bytes.data(),
                          static_cast<int>(bytes.size())) != 1) {
        Fail("Encryption failed");
    }
    m_Inner->Write(std::span<const std::uint8_t>(out.data(), static_cast<std::size_t>(written)));
}

// Call once, after the last Write. If the bytes written so far fill whole blocks, the block
// written here is padding alone.
void AesCbcEncryptingSink::Close() {
    std::uint8_t last[kBlockLength];
    int written = 0;
    if (EVP_EncryptFinal_ex(m_Context->cipher.get(), last, &written) != 1)
        Fail("Encryption failed");
    m_Inner->Write(std::span<const std::uint8_t>(last, static_cast<std::size_t>(written)));
    m_Inner->Close();
}

}  // namespace engine::crypto
