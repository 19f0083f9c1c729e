#pragma once
// What the fuzzers share: their command line, a scratch folder, and reading and showing files.

#include "TemporaryFolder.h"

#include "engine/core/Files.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace benchsupport {

struct FuzzOptions {
    std::optional<long long> count;
    std::optional<double> seconds;
    std::uint64_t seed = 0;
    bool verbose = false;
};

/// The usage text of the fuzzer `name`, whose runs have `defaultCount` cases unless told.
inline std::string FuzzUsage(const char* name, long long defaultCount = 2000) {
    return fmt::format(R"({} [options]
  --count N      cases to run (default {}, or no limit when --seconds is given)
  --seconds S    stop after S seconds
  --seed N       seed of the cases (default: a fresh one, printed)
  --verbose      prints every case
  --help         prints the options and ends
Exit status: 0 when every case kept the contract, 1 when one did not, 2 for a bad command line.
)",
                       name, defaultCount);
}

/// The options, or nothing when the command line asks for help or is bad (said on standard
/// error). Without --count or --seconds a run has `defaultCount` cases.
inline std::optional<FuzzOptions> ReadFuzzOptions(const char* name, int argc, char** argv,
                                                  bool& help, long long defaultCount = 2000) {
    FuzzOptions options;
    options.seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        try {
            if (arg == "--help") {
                help = true;
                return std::nullopt;
            } else if (arg == "--verbose") {
                options.verbose = true;
            } else if (arg == "--count" || arg == "--seconds" || arg == "--seed") {
                const std::optional<std::string> text = value();
                if (!text)
                    throw std::invalid_argument("no value");
                std::size_t used = 0;
                if (arg == "--count") {
                    options.count = std::stoll(*text, &used);
                    if (*options.count < 0)
                        throw std::invalid_argument("negative");
                } else if (arg == "--seconds") {
                    options.seconds = std::stod(*text, &used);
                    if (!(*options.seconds > 0))
                        throw std::invalid_argument("not above 0");
                } else {
                    options.seed = std::stoull(*text, &used);
                }
                if (used != text->size())
                    throw std::invalid_argument("not a number");
            } else {
                std::cerr << name << ": unknown option '" << arg << "'\n"
                          << FuzzUsage(name, defaultCount);
                return std::nullopt;
            }
        } catch (const std::exception&) {
            std::cerr << name << ": " << arg << " needs a number (see --help)\n";
            return std::nullopt;
        }
    }
    if (!options.count && !options.seconds)
        options.count = defaultCount;
    return options;
}

/// The file's bytes; none when it cannot be read.
inline engine::Bytes ReadAll(const std::filesystem::path& path) {
    try {
        return engine::ReadFileBytes(path);
    } catch (const engine::IOException&) {
        return {};
    }
}

inline void WriteAll(const std::filesystem::path& path, const engine::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

/// The first of `files` (names in `folder`) that no longer holds its bytes, or nothing.
inline std::optional<std::string> ChangedFile(const std::filesystem::path& folder,
                                              const std::map<std::string, engine::Bytes>& files) {
    for (const auto& [name, bytes] : files) {
        if (ReadAll(folder / name) != bytes)
            return name;
    }
    return std::nullopt;
}

/// Checks that a load kept exactly one new copy aside, beside the earlier copies `before` left
/// as they were, and names it in `kept`; otherwise says what went wrong.
inline std::optional<std::string> CheckOneNewCopy(
    const std::map<std::string, engine::Bytes>& before, std::map<std::string, engine::Bytes> after,
    std::pair<std::string, engine::Bytes>& kept) {
    for (const auto& [name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end() || it->second != bytes)
            return fmt::format("the earlier copy '{}' was replaced", name);
        after.erase(it);
    }
    if (after.size() != 1)
        return fmt::format("{} new copies kept aside, not 1", after.size());
    kept = std::move(*after.begin());
    return std::nullopt;
}

inline void EmptyFolder(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

/// The first `most` bytes in hexadecimal, and the size when there are more.
inline std::string Hex(const engine::Bytes& bytes, std::size_t most = 64) {
    if (bytes.empty())
        return "(no bytes)";
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && i < most; ++i)
        text += fmt::format("{:02x}", bytes[i]);
    if (bytes.size() > most)
        text += fmt::format("... ({} bytes)", bytes.size());
    return text;
}

/// Reads the command line and plays cases until their count or time is up, checking the copies
/// kept aside and emptying the scratch folder every `casesPerFolder` cases and at the end.
/// `TMaker(random)` makes cases (`Make()`, each with its `kind`); `TFuzzer(folder)` plays them:
/// `Run(case)` and `CheckCopiesAndEmptyTheFolder()` answer the broken rule or nothing,
/// `Report(case)` the lines that show a broken case, `Summary()` what the cases came to.
/// Returns the exit status: 0 when every case kept the contract, 1 when one did not (said with
/// the options that repeat it), 2 for a bad command line.
template <class TFuzzer, class TMaker>
int RunFuzzer(const char* name, int argc, char** argv, int casesPerFolder) {
    bool help = false;
    const std::optional<FuzzOptions> options = ReadFuzzOptions(name, argc, argv, help);
    if (help) {
        std::cout << FuzzUsage(name);
        return 0;
    }
    if (!options)
        return 2;

    const TemporaryFolder scratch("brackenholt-fuzz-");
    TFuzzer fuzzer(scratch.path());
    std::mt19937_64 random(options->seed);
    TMaker maker(random);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::cout << fmt::format("{}: seed {}\n", name, options->seed) << std::flush;

    long long done = 0;
    while ((!options->count || done < *options->count) &&
           (!options->seconds || elapsed() < *options->seconds)) {
        const auto c = maker.Make();
        if (options->verbose)
            std::cout << fmt::format("case {}: {}\n", done, c.kind) << std::flush;
        std::optional<std::string> broken = fuzzer.Run(c);
        ++done;
        if (!broken && done % casesPerFolder == 0)
            broken = fuzzer.CheckCopiesAndEmptyTheFolder();
        if (broken) {
            std::cout << fmt::format(
                "{}: case {} ({}) broke the contract: {}\n{}  repeat with --seed {} --count {}\n",
                name, done - 1, c.kind, *broken, fuzzer.Report(c), options->seed, done);
            return 1;
        }
    }
    if (const std::optional<std::string> broken = fuzzer.CheckCopiesAndEmptyTheFolder()) {
        std::cout << fmt::format("{}: {}\n", name, *broken);
        return 1;
    }
    std::cout << fmt::format("{}: {} cases in {:.1f} s: {}; the contract held\n", name, done,
                             elapsed(), fuzzer.Summary());
    return 0;
}

}  // namespace benchsupport
