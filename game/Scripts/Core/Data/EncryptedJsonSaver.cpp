/*
 * Turns the device identifier and a build-time salt into the key for save files. The identifier is
 * read again on each request, but the slow derivation is repeated only when its bytes differ from
 * those of the kept key.
 */
#include "Scripts/Core/Data/EncryptedJsonSaver.h"

#include <string>

namespace Core::Data {
namespace {

constexpr std::uint8_t HexDigit(char c) {
    // Setting bit 0x20 lowers a letter's case, so 'F' and 'f' both give 15. The input must be a
    // hex digit.
    return static_cast<std::uint8_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
}

// The array type demands 64 digits plus the terminator, so a literal of another length does not
// compile. The pair "7F" becomes 7 << 4 | 15 = 127.
constexpr std::array<std::uint8_t, 32> ParseSalt(const char (&hex)[65]) {
    std::array<std::uint8_t, 32> salt{};
    for (std::size_t i = 0; i < salt.size(); ++i) {
        salt[i] = static_cast<std::uint8_t>(HexDigit(hex[2 * i]) << 4 | HexDigit(hex[2 * i + 1]));
    }
    return salt;
}

}  // namespace

const std::array<std::uint8_t, 32> SaveKey::s_Salt = ParseSalt(BRACKENHOLT_SAVE_SALT);

engine::Bytes SaveKey::GetUniqueDeviceBytes() {
    const std::string id = engine::SystemInfo::deviceUniqueIdentifier();
    engine::Bytes bytes;
    bytes.reserve(id.size());
    for (std::size_t i = 0; i < id.size();) {
        const auto c = static_cast<std::uint8_t>(id[i]);
        if (c < 0x80) {
            bytes.push_back(c);
            ++i;
            continue;
        }
        // One '?' per character outside ASCII, however many UTF-8 bytes it takes.
        bytes.push_back('?');
        ++i;
        // Continuation bytes have the form 10xxxxxx and are skipped: C3 A9 yields a single '?'.
        // Changing this mapping would change the key for such identifiers and make their existing
        // saves unreadable.
        while (i < id.size() && (static_cast<std::uint8_t>(id[i]) & 0xC0) == 0x80)
            ++i;
    }
    return bytes;
}

const engine::Bytes& SaveKey::Derive() {
    static engine::Bytes password;
    static engine::Bytes key;
    engine::Bytes current = GetUniqueDeviceBytes();
    // The empty-key test forces the first derivation even if the identifier is empty and so equals
    // the initial password.
    if (key.empty() || current != password) {
        key = engine::crypto::Pbkdf2HmacSha1(current, s_Salt, k_Iterations, k_KeyLength);
        password = std::move(current);
    }
    return key;
}

}  // namespace Core::Data
