#pragma once
// The command line the fuzzers share: how many cases, for how long, from which seed, and
// whether each case is printed.

#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace benchsupport {

struct FuzzOptions {
    std::optional<long long> count;
    std::optional<double> seconds;
    std::uint64_t seed = 0;
    bool verbose = false;
};

/// The options, or nothing when the run ends at once with `exitStatus`: 0 after printing
/// `usage` for --help, 2 for a bad command line (said on standard error as `program: ...`).
/// Without --count or --seconds a run has `defaultCount` cases.
inline std::optional<FuzzOptions> ReadFuzzOptions(int argc, char** argv, std::string_view program,
                                                  std::string_view usage, long long defaultCount,
                                                  int& exitStatus) {
    exitStatus = 2;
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
                std::cout << usage;
                exitStatus = 0;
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
                std::cerr << program << ": unknown option '" << arg << "'\n" << usage;
                return std::nullopt;
            }
        } catch (const std::exception&) {
            std::cerr << program << ": " << arg << " needs a number (see --help)\n";
            return std::nullopt;
        }
    }
    if (!options.count && !options.seconds)
        options.count = defaultCount;
    return options;
}

}  // namespace benchsupport
