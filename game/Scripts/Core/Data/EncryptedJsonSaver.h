#pragma once
// The save file layout: a fresh 16-byte initialisation vector, then the AES-256-CBC
// ciphertext (PKCS#7 padded) of the record's compact JSON. The key is PBKDF2-HMAC-SHA1 over
// the device identifier with a fixed 32-byte salt and 1000 iterations, so a file from another
// device cannot be read.

#include "Scripts/Core/Data/FileSaver.h"

#include "engine/platform/Crypto.h"

#include <array>
#include <cstdint>

namespace Core::Data {

/// The key material shared by every encrypted saver.
struct SaveKey {
    static constexpr int k_KeyLength = 32;
    static constexpr int k_InitializationVectorLength = 16;
    static constexpr int k_Iterations = 1000;
    /// The fixed salt, a build setting.
    static const std::array<std::uint8_t, 32> s_Salt;

    /// The device identifier as ASCII bytes ('?' for anything else): the key's password.
    static engine::Bytes GetUniqueDeviceBytes();
    /// The key for this device. It depends only on the identifier and the salt, so it is
    /// derived once per identifier and kept in memory, never written anywhere.
    static const engine::Bytes& Derive();
};

template <class T>
class EncryptedJsonSaver : public JsonSaver<T> {
public:
    using JsonSaver<T>::JsonSaver;
    static constexpr int k_KeyLength = SaveKey::k_KeyLength;
    static constexpr int k_InitializationVectorLength = SaveKey::k_InitializationVectorLength;

protected:
    std::unique_ptr<engine::ByteSink> GetWriteStream() override {
        auto file = std::make_unique<engine::AtomicFileWriter>(this->m_Filename);
        const engine::Bytes& key = SaveKey::Derive();
        const engine::Bytes iv = engine::crypto::RandomBytes(k_InitializationVectorLength);
        file->Write(iv);
        return std::make_unique<engine::crypto::AesCbcEncryptingSink>(key, iv, std::move(file));
    }

    std::unique_ptr<engine::ByteSource> GetReadStream() override {
        const engine::Bytes file = engine::ReadFileBytes(this->m_Filename);
        if (file.size() < static_cast<std::size_t>(k_InitializationVectorLength)) {
            throw engine::crypto::CryptoException(
                "The file is shorter than its initialisation vector");
        }
        const std::span<const std::uint8_t> all(file);
        return std::make_unique<engine::MemorySource>(engine::crypto::AesCbcDecrypt(
            SaveKey::Derive(), all.first(k_InitializationVectorLength),
            all.subspan(k_InitializationVectorLength)));
    }
};

}  // namespace Core::Data
