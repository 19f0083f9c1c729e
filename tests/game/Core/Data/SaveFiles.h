#pragma once
// What the save tests share: raw file access, the save file's encryption done by hand from its
// documented layout, and the openssl command-line tool as an outside witness of that layout.

#include "Scripts/Core/Data/EncryptedJsonSaver.h"
#include "Scripts/TowerDefense/Game/GameDataStore.h"

#include "engine/core/Files.h"
#include "engine/platform/Crypto.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace savetests {

using Saver = Core::Data::EncryptedJsonSaver<TowerDefense::Game::GameDataStore>;
using engine::Bytes;

/// The text a fresh record is saved as.
inline constexpr std::string_view kFreshRecordJson =
    R"({"masterVolume":1.0,"sfxVolume":1.0,"musicVolume":1.0,"currency":100,"gemCurrency":10,)"
    R"("lifeCurrency":10,"starCurrency":0,"completedLevels":[]})";

inline std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::uint8_t b : bytes)
        text += fmt::format("{:02x}", b);
    return text;
}

inline Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline std::string ToText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Plants a file as it is, bypassing the game's writers.
inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline Bytes RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

/// The names in a folder, sorted.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// The key of the current device, from the documented derivation rather than the game's cache.
inline Bytes KeyFor(std::string_view deviceId,
                    std::span<const std::uint8_t> salt = Core::Data::SaveKey::s_Salt) {
    return engine::crypto::Pbkdf2HmacSha1(ToBytes(deviceId), salt, 1000, 32);
}

/// A save file of `text` under `key`: the vector, then the padded ciphertext.
inline Bytes EncryptSave(std::string_view text, std::span<const std::uint8_t> key,
                         const Bytes& iv = RandomBytes(16, 7)) {
    struct Collect final : engine::ByteSink {
        Bytes* out;
        explicit Collect(Bytes* o) : out(o) {}
        void Write(std::span<const std::uint8_t> bytes) override {
            out->insert(out->end(), bytes.begin(), bytes.end());
        }
        using ByteSink::Write;
        void Close() override {}
    };
    Bytes file = iv;
    engine::crypto::AesCbcEncryptingSink sink(key, iv, std::make_unique<Collect>(&file));
    sink.Write(text);
    sink.Close();
    return file;
}

/// The text of a save file under `key`; throws when it does not decrypt.
inline std::string DecryptSave(const Bytes& file, std::span<const std::uint8_t> key) {
    const std::span<const std::uint8_t> all(file);
    return ToText(engine::crypto::AesCbcDecrypt(key, all.first(16), all.subspan(16)));
}

struct CommandResult {
    int status;
    std::string output;
};

/// Runs a shell command and collects its standard output.
inline CommandResult RunCommand(const std::string& command) {
    CommandResult result{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    result.status = ::pclose(pipe);
    return result;
}

inline bool HaveOpenssl() {
    return std::system("command -v openssl >/dev/null 2>&1") == 0;
}

/// Passes the first `limit` bytes of the text on, then fails as a full disk would; a write
/// that gets through whole fails at the close.
class FailingSink final : public engine::ByteSink {
public:
    FailingSink(std::unique_ptr<engine::ByteSink> inner, std::size_t limit,
                std::function<void()> fail)
        : m_Inner(std::move(inner)), m_Limit(limit), m_Fail(std::move(fail)) {}
    void Write(std::span<const std::uint8_t> bytes) override {
        const std::size_t room = m_Limit - std::min(m_Limit, m_Written);
        if (bytes.size() > room) {
            m_Inner->Write(bytes.first(room));
            m_Written += room;
            m_Fail();
            return;
        }
        m_Inner->Write(bytes);
        m_Written += bytes.size();
    }
    using ByteSink::Write;
    void Close() override {
        m_Fail();
        m_Inner->Close();
    }

private:
    std::unique_ptr<engine::ByteSink> m_Inner;
    std::size_t m_Limit;
    std::size_t m_Written = 0;
    std::function<void()> m_Fail;
};

/// The game's encrypted saver whose writes fail (see FailingSink).
class FailingSaver : public Saver {
public:
    FailingSaver(std::size_t limit, std::function<void()> fail)
        : Saver("save"), m_Limit(limit), m_Fail(std::move(fail)) {}

protected:
    std::unique_ptr<engine::ByteSink> GetWriteStream() override {
        return std::make_unique<FailingSink>(Saver::GetWriteStream(), m_Limit, m_Fail);
    }

private:
    std::size_t m_Limit;
    std::function<void()> m_Fail;
};

[[noreturn]] inline void DiskFull() {
    throw engine::IOException("No space left on device");
}

#define REQUIRE_OPENSSL()                                                                  \
    ASSERT_TRUE(savetests::HaveOpenssl())                                                  \
        << "The openssl command-line tool is missing; scripts/setup installs it (package " \
           "'openssl')"

}  // namespace savetests
