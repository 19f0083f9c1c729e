// Save-file and preference costs: the encrypted save and load of the game's record, the pieces
// a save is made of, and a preference-store flush.
//
// Reading the figures
//   BM_SaveEncrypted          EncryptedJsonSaver::Save of a record with 45 completed levels:
//                             JSON, encryption with the cached key, the atomic file write and
//                             its disk flush (fsync of the file, rename, fsync of the folder).
//   BM_LoadEncrypted          EncryptedJsonSaver::Load of that file with the key cached.
//   BM_KeyDerivationFresh     engine::crypto::Pbkdf2HmacSha1 with the inputs SaveKey uses.
//   BM_KeyDerivationCached    SaveKey::Derive() once the key is cached.
//   BM_BarePbkdf2             OpenSSL's PKCS5_PBKDF2_HMAC with EVP_sha1, 1000 iterations and
//                             32 bytes, called directly: the floor for a derivation.
//   BM_DiskFlush/N            AtomicFileWriter writing N bytes and Close (fsync, rename,
//                             fsync of the folder): 200 bytes, and the save file's size.
//   BM_SaveBeforeFlush        the same Save with the file writer replaced by memory: JSON,
//                             a fresh vector, encryption. x_bare_pbkdf2 divides its time per
//                             save by one bare PBKDF2 call timed in the same run; the aim is at
//                             most 0.1.
//   BM_FirstLoad              Load as the first one of a run does it: the key is not cached,
//                             so it is derived, then the file is read, decrypted and parsed.
//                             Before each timed load the cache is made stale, untimed, by
//                             deriving the key of another identifier. x_derive_decrypt divides
//                             the load by one fresh derivation plus the decryption of the
//                             same file, both timed in each iteration; the aim is at most 1.2.
//   BM_PreferenceFlush        PreferenceStore::Save of 200 keys (ints, floats and texts) after
//                             one value changed, so every save writes.
//   BM_PreferenceSaveManyKeys/N  the same with N keys (10k and 100k): per_key is the time of
//                             one save over N, which stays about the same as N grows (within
//                             2x from 10k to 100k) because a save is linear in the keys.
//
// Each benchmark runs its own engine over a fresh temporary data folder, removed at its end.

#include "Scripts/Core/Data/EncryptedJsonSaver.h"
#include "Scripts/TowerDefense/Game/GameDataStore.h"

#include "support/SaveRecords.h"
#include "support/TemporaryFolder.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Preferences.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using benchsupport::RecordText;
using benchsupport::SameRecord;

using Clock = std::chrono::steady_clock;
using Core::Data::SaveKey;
using TowerDefense::Game::GameDataStore;
using Saver = Core::Data::EncryptedJsonSaver<GameDataStore>;

constexpr const char* kDeviceId = "bench-device";
constexpr const char* kOtherDeviceId = "bench-device-other";

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// ---------------------------------------------------------------------------------------------
// Set-up

using benchsupport::TemporaryFolder;

/// An engine over a fresh data folder with a fixed device identifier. The folder outlives the
/// engine, which may still write the preferences as it ends.
struct BenchEngine {
    TemporaryFolder folder{"brackenholt-save-bench."};
    engine::Engine engine;

    BenchEngine() {
        engine.set_persistentDataPath(folder.path());
        engine.set_deviceUniqueIdentifier(kDeviceId);
    }
};

/// A record well into the game: 45 completed levels.
GameDataStore MakeRecord() {
    GameDataStore record;
    record.masterVolume = 0.8f;
    record.sfxVolume = 0.65f;
    record.musicVolume = 0.4f;
    record.currency = 12840;
    record.gemCurrency = 37;
    record.lifeCurrency = 7;
    record.starCurrency = 45;
    for (int i = 1; i <= 45; ++i)
        record.completedLevels.emplace_back(fmt::format("L{}", i), 1 + i % 3);
    return record;
}

/// A ByteSink that keeps what is written in memory.
class MemorySink final : public engine::ByteSink {
public:
    explicit MemorySink(engine::Bytes& out) : m_Out(&out) {}
    void Write(std::span<const std::uint8_t> bytes) override {
        m_Out->insert(m_Out->end(), bytes.begin(), bytes.end());
    }
    using engine::ByteSink::Write;
    void Close() override {}

private:
    engine::Bytes* m_Out;
};

/// The encrypted saver with the file writer replaced by memory: the save's work before the
/// disk, with the same layout (vector, then ciphertext) and the same cached key.
class InMemoryEncryptedSaver final : public Saver {
public:
    using Saver::Saver;
    const engine::Bytes& written() const { return m_Written; }

protected:
    std::unique_ptr<engine::ByteSink> GetWriteStream() override {
        m_Written.clear();
        auto memory = std::make_unique<MemorySink>(m_Written);
        const engine::Bytes& key = SaveKey::Derive();
        const engine::Bytes iv = engine::crypto::RandomBytes(k_InitializationVectorLength);
        memory->Write(iv);
        return std::make_unique<engine::crypto::AesCbcEncryptingSink>(key, iv, std::move(memory));
    }

private:
    engine::Bytes m_Written;
};

/// One bare OpenSSL PBKDF2-HMAC-SHA1 call with the save key's inputs; false when it fails.
bool BarePbkdf2(const engine::Bytes& password, std::uint8_t (&out)[SaveKey::k_KeyLength]) {
    return PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()),
                             static_cast<int>(password.size()), SaveKey::s_Salt.data(),
                             static_cast<int>(SaveKey::s_Salt.size()), SaveKey::k_Iterations,
                             EVP_sha1(), SaveKey::k_KeyLength, out) == 1;
}

/// The median time of one bare PBKDF2 call over a few calls, in seconds.
double MedianBarePbkdf2Seconds(const engine::Bytes& password) {
    constexpr int kCalls = 31;
    std::vector<double> times;
    times.reserve(kCalls);
    std::uint8_t out[SaveKey::k_KeyLength];
    for (int i = 0; i < kCalls; ++i) {
        const auto start = Clock::now();
        const bool ok = BarePbkdf2(password, out);
        benchmark::DoNotOptimize(out);
        times.push_back(Seconds(Clock::now() - start));
        if (!ok)
            return 0;
    }
    std::nth_element(times.begin(), times.begin() + kCalls / 2, times.end());
    return times[kCalls / 2];
}

// ---------------------------------------------------------------------------------------------
// The whole save and load

void BM_SaveEncrypted(benchmark::State& state) {
    BenchEngine env;
    Saver saver("save");
    const GameDataStore record = MakeRecord();
    saver.Save(record);
    const std::optional<GameDataStore> back = saver.Load();
    if (!back || !SameRecord(*back, record)) {
        state.SkipWithError("The saved record does not load back the same");
        return;
    }
    for (auto _ : state)
        saver.Save(record);
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(saver.filename()));
}
BENCHMARK(BM_SaveEncrypted)->Unit(benchmark::kMicrosecond);

void BM_LoadEncrypted(benchmark::State& state) {
    BenchEngine env;
    Saver saver("save");
    const GameDataStore record = MakeRecord();
    saver.Save(record);
    const std::optional<GameDataStore> back = saver.Load();
    if (!back || !SameRecord(*back, record)) {
        state.SkipWithError("The saved record does not load back the same");
        return;
    }
    for (auto _ : state) {
        std::optional<GameDataStore> loaded = saver.Load();
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadEncrypted)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// The pieces

void BM_KeyDerivationFresh(benchmark::State& state) {
    BenchEngine env;
    const engine::Bytes password = SaveKey::GetUniqueDeviceBytes();
    for (auto _ : state) {
        engine::Bytes key = engine::crypto::Pbkdf2HmacSha1(
            password, SaveKey::s_Salt, SaveKey::k_Iterations, SaveKey::k_KeyLength);
        benchmark::DoNotOptimize(key.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KeyDerivationFresh)->Unit(benchmark::kMicrosecond);

void BM_KeyDerivationCached(benchmark::State& state) {
    BenchEngine env;
    SaveKey::Derive();
    for (auto _ : state) {
        const engine::Bytes& key = SaveKey::Derive();
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_KeyDerivationCached)->Unit(benchmark::kMicrosecond);

void BM_BarePbkdf2(benchmark::State& state) {
    BenchEngine env;
    const engine::Bytes password = SaveKey::GetUniqueDeviceBytes();
    std::uint8_t out[SaveKey::k_KeyLength];
    for (auto _ : state) {
        if (!BarePbkdf2(password, out)) {
            state.SkipWithError("PKCS5_PBKDF2_HMAC failed");
            break;
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BarePbkdf2)->Unit(benchmark::kMicrosecond);

void BM_DiskFlush(benchmark::State& state) {
    BenchEngine env;
    const std::filesystem::path target = env.folder.path() / "flush.bin";
    engine::Bytes payload(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i * 31 + 7);
    for (auto _ : state) {
        engine::AtomicFileWriter writer(target);
        writer.Write(payload);
        writer.Close();
    }
}
BENCHMARK(BM_DiskFlush)->Arg(200)->Arg(1552)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// A save's work before the disk flush

void BM_SaveBeforeFlush(benchmark::State& state) {
    BenchEngine env;
    InMemoryEncryptedSaver saver("save");
    const GameDataStore record = MakeRecord();
    saver.Save(record);
    {
        // The memory holds what the file would: the vector, then the record's ciphertext.
        const std::span<const std::uint8_t> all(saver.written());
        const engine::Bytes plain = engine::crypto::AesCbcDecrypt(
            SaveKey::Derive(), all.first(Saver::k_InitializationVectorLength),
            all.subspan(Saver::k_InitializationVectorLength));
        if (std::string(plain.begin(), plain.end()) != RecordText(record)) {
            state.SkipWithError("The in-memory save does not decrypt to the record");
            return;
        }
    }
    const auto start = Clock::now();
    for (auto _ : state) {
        saver.Save(record);
        benchmark::DoNotOptimize(saver.written().data());
    }
    const double perSave = Seconds(Clock::now() - start) / static_cast<double>(state.iterations());
    const double bare = MedianBarePbkdf2Seconds(SaveKey::GetUniqueDeviceBytes());
    if (bare <= 0) {
        state.SkipWithError("PKCS5_PBKDF2_HMAC failed");
        return;
    }
    state.counters["bytes"] = static_cast<double>(saver.written().size());
    state.counters["bare_pbkdf2_us"] = bare * 1e6;
    state.counters["x_bare_pbkdf2"] = perSave / bare;
}
BENCHMARK(BM_SaveBeforeFlush)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// The first load of a run

void BM_FirstLoad(benchmark::State& state) {
    BenchEngine env;
    Saver saver("save");
    const GameDataStore record = MakeRecord();
    saver.Save(record);
    const engine::Bytes file = engine::ReadFileBytes(saver.filename());
    const std::span<const std::uint8_t> all(file);
    const auto iv = all.first(Saver::k_InitializationVectorLength);
    const auto ciphertext = all.subspan(Saver::k_InitializationVectorLength);
    const engine::Bytes password = SaveKey::GetUniqueDeviceBytes();

    double loadSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        // Make the cached key stale: the next Derive() for this device derives afresh.
        env.engine.set_deviceUniqueIdentifier(kOtherDeviceId);
        benchmark::DoNotOptimize(SaveKey::Derive().data());
        env.engine.set_deviceUniqueIdentifier(kDeviceId);

        const auto loadStart = Clock::now();
        std::optional<GameDataStore> loaded = saver.Load();
        benchmark::DoNotOptimize(loaded);
        const auto loadEnd = Clock::now();

        const engine::Bytes key = engine::crypto::Pbkdf2HmacSha1(
            password, SaveKey::s_Salt, SaveKey::k_Iterations, SaveKey::k_KeyLength);
        engine::Bytes plain = engine::crypto::AesCbcDecrypt(key, iv, ciphertext);
        benchmark::DoNotOptimize(plain.data());
        const auto referenceEnd = Clock::now();

        const double load = Seconds(loadEnd - loadStart);
        state.SetIterationTime(load);
        loadSeconds += load;
        referenceSeconds += Seconds(referenceEnd - loadEnd);
        if (!loaded || !SameRecord(*loaded, record)) {
            state.SkipWithError("The first load did not read the record back");
            break;
        }
    }
    const auto n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["derive_decrypt_us"] = referenceSeconds / n * 1e6;
    state.counters["x_derive_decrypt"] = referenceSeconds > 0 ? loadSeconds / referenceSeconds : 0;
}
BENCHMARK(BM_FirstLoad)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// Preferences

void BM_PreferenceFlush(benchmark::State& state) {
    BenchEngine env;
    engine::PreferenceStore& preferences = env.engine.preferences();
    for (int i = 0; i < 200; ++i) {
        switch (i % 3) {
            case 0:
                preferences.SetInt(fmt::format("int.{}", i), i * 17);
                break;
            case 1:
                preferences.SetFloat(fmt::format("float.{}", i), static_cast<float>(i) * 0.37f);
                break;
            default:
                preferences.SetString(fmt::format("text.{}", i),
                                      fmt::format("value of preference {}", i));
                break;
        }
    }
    preferences.Save();
    int value = 0;
    for (auto _ : state) {
        preferences.SetInt("int.0", ++value);
        preferences.Save();
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(preferences.file()));
}
BENCHMARK(BM_PreferenceFlush)->Unit(benchmark::kMicrosecond);

void BM_PreferenceSaveManyKeys(benchmark::State& state) {
    BenchEngine env;
    engine::PreferenceStore& preferences = env.engine.preferences();
    const auto keys = static_cast<int>(state.range(0));
    for (int i = 0; i < keys; ++i)
        preferences.SetInt(fmt::format("key.{}", i), i);
    int value = 0;
    for (auto _ : state) {
        preferences.SetInt("key.0", ++value);
        preferences.Save();
    }
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(keys),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(preferences.file()));
}
BENCHMARK(BM_PreferenceSaveManyKeys)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
