#pragma once
// What the fuzzers share: their command line, a scratch folder, and reading and showing files.

#include "engine/Files.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace benchsupport {

struct FuzzOptions {
    std::optional<long long> count;
    std::optional<double> seconds;
    std::uint64_t seed = 0;
    bool verbose = false;
};

/// The usage text of the fuzzer `name`.
inline std::string FuzzUsage(const char* name) {
    return fmt::format(R"({} [options]
  --count N      cases to run (default 2000, or no limit when --seconds is given)
  --seconds S    stop after S seconds
  --seed N       seed of the cases (default: a fresh one, printed)
  --verbose      prints every case
  --help         prints the options and ends
Exit status: 0 when every case kept the contract, 1 when one did not, 2 for a bad command line.
)",
                       name);
}

/// The options, or nothing when the command line asks for help or is bad (said on standard
/// error).
inline std::optional<FuzzOptions> ReadFuzzOptions(const char* name, int argc, char** argv,
                                                  bool& help) {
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
                std::cerr << name << ": unknown option '" << arg << "'\n" << FuzzUsage(name);
                return std::nullopt;
            }
        } catch (const std::exception&) {
            std::cerr << name << ": " << arg << " needs a number (see --help)\n";
            return std::nullopt;
        }
    }
    if (!options.count && !options.seconds)
        options.count = 2000;
    return options;
}

/// A fresh scratch folder under the temporary folder ($TMPDIR), removed with all in it when
/// the value goes.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brackenholt-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_Path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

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

}  // namespace benchsupport
