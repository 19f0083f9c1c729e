#pragma once
// A scratch folder for a benchmark or a fuzzer.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace benchsupport {

/// A fresh scratch folder under the temporary folder ($TMPDIR), removed with all in it when
/// the value goes.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brackenholt-bench-XXXXXX").string();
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

}  // namespace benchsupport
