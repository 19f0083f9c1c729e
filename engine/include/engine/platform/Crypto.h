#pragma once
// Cryptography through OpenSSL: AES-256-CBC with PKCS#7 padding, PBKDF2 with HMAC-SHA1, and
// secure random bytes.

#include "engine/core/Files.h"

#include <cstdint>
#include <memory>
#include <span>

namespace engine::crypto {

/// A ciphertext that does not decrypt, or a failure of the library.
class CryptoException : public Exception {
public:
    using Exception::Exception;
};

Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                     int iterations, std::size_t length);

/// Bytes from a cryptographically secure generator.
Bytes RandomBytes(std::size_t count);

/// Decrypts a whole AES-256-CBC ciphertext; throws CryptoException when its length is not a
/// whole number of blocks or its padding does not check out.
Bytes AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> ciphertext);

/// Encrypts what is written to it with AES-256-CBC and writes the ciphertext to `inner`;
/// Close writes the padded final block and closes `inner`.
class AesCbcEncryptingSink final : public ByteSink {
public:
    AesCbcEncryptingSink(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                         std::unique_ptr<ByteSink> inner);
    ~AesCbcEncryptingSink() override;
    void Write(std::span<const std::uint8_t> bytes) override;
    using ByteSink::Write;
    void Close() override;

private:
    struct Context;
    std::unique_ptr<Context> m_Context;
    std::unique_ptr<ByteSink> m_Inner;
};

}  // namespace engine::crypto
