/*
 * Reads and writes whole files, and replaces a file so that its name holds either the old contents
 * or the new. AtomicFileWriter gathers the bytes in a temporary file next to the target, and Close
 * makes them durable and renames it over the target. Close must be called, since the destructor
 * throws away whatever was not renamed. CreateNewFile never replaces a file but reports a taken
 * name, on which KeepUnderNewName tries the next one.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include <fmt/format.h>

namespace engine {
namespace {

// Reads errno, which a later system call may change, so callers take this text before they close
// or remove anything.
std::string ErrorText() {
    return std::strerror(errno);
}

// Stays in the target's folder because a rename cannot cross file systems. For "save.json" the
// name is ".save.json.", 16 hex digits and ".tmp", a pattern RemoveLeftoverTemporaries relies on.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    static std::mt19937_64 names{std::random_device{}()};
    return target.parent_path() /
           fmt::format(".{}.{:016x}.tmp", target.filename().string(), names());
}

/// Makes a change to the folder's entries (a rename, a new file) durable.
void SyncFolderOf(const std::filesystem::path& file) {
    const int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or synced is passed over without an error, as the file itself
    // is already in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target)
    : m_Target(std::move(target)), m_Temporary(TemporaryBeside(m_Target)) {
    // O_EXCL makes an existing name an error instead of overwriting it. The 0600 mode gives access
    // to the owner alone, and the target keeps it after the rename.
    m_Fd = ::open(m_Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_Fd < 0) {
        throw IOException(fmt::format("Could not write '{}': {}", m_Target.string(), ErrorText()));
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    Abandon();
}

void AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (m_Fd < 0)
        throw IOException(fmt::format("Write to '{}' after it was closed", m_Target.string()));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from what was done. EINTR
        // means a signal came first, and the write is simply tried again.
        const ssize_t n = ::write(m_Fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const std::string error = ErrorText();
            Abandon();
            throw IOException(fmt::format("Could not write '{}': {}", m_Target.string(), error));
        }
        done += static_cast<std::size_t>(n);
    }
    m_Size += bytes.size();
}

void AtomicFileWriter::Close() {
    if (m_Fd < 0)
        throw IOException(fmt::format("Write to '{}' after it was closed", m_Target.string()));
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents. The exchange clears m_Fd even when closing fails, so Abandon does not
    // close it twice.
    if (::fsync(m_Fd) != 0 || ::close(std::exchange(m_Fd, -1)) != 0) {
        const std::string error = ErrorText();
        Abandon();
        throw IOException(fmt::format("Could not write '{}': {}", m_Target.string(), error));
    }
    if (::rename(m_Temporary.c_str(), m_Target.c_str()) != 0) {
        const std::string error = ErrorText();
        Abandon();
        throw IOException(fmt::format("Could not write '{}': {}", m_Target.string(), error));
    }
    // The temporary name no longer exists; clearing it leaves the destructor's Abandon nothing to
    // remove.
    m_Temporary.clear();
    // Make the rename itself durable.
    SyncFolderOf(m_Target);
    if (fileWritten.HasListeners())
        fileWritten.Raise(m_Target, m_Size);
}

// Resets both fields as it goes, so calling it again after a failure, as the destructor does, has
// no effect.
void AtomicFileWriter::Abandon() noexcept {
    if (m_Fd >= 0)
        ::close(std::exchange(m_Fd, -1));
    if (!m_Temporary.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_Temporary, ignored);
        m_Temporary.clear();
    }
}

// Call this while no writer for the target is open, since a temporary in use matches too. A folder
// that cannot be read gives an empty walk and no error.
void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string prefix = fmt::format(".{}.", target.filename().string());
    std::error_code error;
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The length test asks for something between prefix and ending. In ".save.json.tmp" they
        // would share a dot: 14 characters are not more than 11 + 4, so that file stays.
        if (name.size() > prefix.size() + 4 && name.starts_with(prefix) && name.ends_with(".tmp")) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

Bytes ReadFileBytes(const std::filesystem::path& path) {
    // Not blocking, so a pipe in the file's place is refused below rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw IOException(fmt::format("Could not read '{}': {}", path.string(), ErrorText()));
    struct stat info {};
    // Checks the opened descriptor and not the path, so the file checked is the file read.
    const bool stated = ::fstat(fd, &info) == 0;
    if (!stated || !S_ISREG(info.st_mode)) {
        const std::string error = stated ? "Not a regular file" : ErrorText();
        ::close(fd);
        throw IOException(fmt::format("Could not read '{}': {}", path.string(), error));
    }
    Bytes bytes;
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const std::string error = ErrorText();
            ::close(fd);
            throw IOException(fmt::format("Could not read '{}': {}", path.string(), error));
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

bool CreateNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> contents) {
    // Creating the file is itself the test for a taken name, so nothing can slip in between a
    // check and the creation.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        throw IOException(fmt::format("Could not write '{}': {}", path.string(), ErrorText()));
    }
    std::size_t done = 0;
    // Doubles as the failure flag and keeps the first error. An EINTR leaves it empty, so the loop
    // tries again.
    std::string error;
    while (error.empty() && done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            error = "Nothing written";
        else if (errno != EINTR)
            error = ErrorText();
    }
    if (error.empty() && ::fsync(fd) != 0)
        error = ErrorText();
    if (::close(fd) != 0 && error.empty())
        error = ErrorText();
    if (!error.empty()) {
        // The file is this call's own, so a partial one goes.
        ::unlink(path.c_str());
        throw IOException(fmt::format("Could not write '{}': {}", path.string(), error));
    }
    SyncFolderOf(path);
    return true;
}

std::optional<std::filesystem::path> KeepUnderNewName(const std::filesystem::path& name,
                                                      std::span<const std::uint8_t> contents,
                                                      int maxCopies) {
    // With maxCopies 3 and the name "a", this tries "a", "a.1" and "a.2". Only a taken name leads
    // on to the next; other failures throw.
    for (int index = 0; index < maxCopies; ++index) {
        const std::filesystem::path copy =
            index == 0 ? name.string() : fmt::format("{}.{}", name.string(), index);
        if (CreateNewFile(copy, contents))
            return copy;
    }
    return std::nullopt;
}

// If Write or Close throws, the writer's destructor clears up and the old file stays as it was.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    AtomicFileWriter writer(path);
    writer.Write(contents);
    writer.Close();
}

}  // namespace engine
