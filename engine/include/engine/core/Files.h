#pragma once
// Files in the app's persistent data folder. Every write is atomic: bytes go to a temporary
// file in the same folder, which is flushed to disk and renamed over the target on Close, so
// a failed or interrupted write leaves the previous file whole.

#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

/// A failure to read or write a file, naming the file.
class IOException : public Exception {
public:
    using Exception::Exception;
};

/// Where bytes are written. Close finishes the write; a sink dropped without Close abandons it.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(std::span<const std::uint8_t> bytes) = 0;
    void Write(std::string_view text) {
        Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    virtual void Close() = 0;
};

/// Where bytes are read from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual Bytes ReadToEnd() = 0;
};

/// Bytes already in memory.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(Bytes bytes) : m_Bytes(std::move(bytes)) {}
    Bytes ReadToEnd() override { return std::move(m_Bytes); }

private:
    Bytes m_Bytes;
};

/// Writes a file atomically (see above).
class AtomicFileWriter final : public ByteSink {
public:
    explicit AtomicFileWriter(std::filesystem::path target);
    ~AtomicFileWriter() override;
    void Write(std::span<const std::uint8_t> bytes) override;
    using ByteSink::Write;
    /// Flushes to disk and renames over the target.
    void Close() override;

    /// Raised after each completed write, with the file and its size, for the trace.
    static inline Event<const std::filesystem::path&, std::size_t> fileWritten;

private:
    void Abandon() noexcept;
    std::filesystem::path m_Target;
    std::filesystem::path m_Temporary;
    int m_Fd = -1;
    std::size_t m_Size = 0;
};

/// Removes the temporary files an interrupted write of `target` left beside it. Writes are
/// synchronous, so any found when a file is first read come from a run that crashed.
void RemoveLeftoverTemporaries(const std::filesystem::path& target);

/// The whole file; throws IOException when it cannot be read: missing, not a regular file (a
/// folder, say), not permitted, or an I/O error.
Bytes ReadFileBytes(const std::filesystem::path& path);
/// Creates a new file holding `contents`, flushed to disk. Never replaces anything nor writes
/// through a link: answers false, writing nothing, when the name is taken (by a link too).
/// Throws IOException when the file cannot be written, and then leaves no part of it behind.
bool CreateNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> contents);
/// Keeps `contents` as a new file (see CreateNewFile) under the first free name of `name`,
/// `name.1`, `name.2`, ... up to `name.(maxCopies - 1)`, so no kept copy is ever replaced. The
/// name used, or nothing when all are taken. Throws IOException as CreateNewFile does.
std::optional<std::filesystem::path> KeepUnderNewName(const std::filesystem::path& name,
                                                      std::span<const std::uint8_t> contents,
                                                      int maxCopies);
/// Writes the whole file atomically.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace engine
