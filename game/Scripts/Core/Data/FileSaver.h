#pragma once
// Savers of one record to one file in the persistent data folder: plain JSON, or JSON
// encrypted with a key derived from the device's identifier.

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/platform/Platform.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Core::Data {

template <class T>
class IDataSaver {
public:
    virtual ~IDataSaver() = default;
    virtual void Save(const T& data) = 0;
    /// The record, or nothing when there is no file; throws when the file cannot be read
    /// (engine::IOException when it cannot be reached at all, whatever it holds).
    virtual std::optional<T> Load() = 0;
    virtual void Delete() = 0;
};

template <class T>
class FileSaver : public IDataSaver<T> {
public:
    explicit FileSaver(const std::string& filename) : m_Filename(GetFinalSaveFilename(filename)) {}

    /// The base name joined to the persistent data folder with a single "/".
    static std::string GetFinalSaveFilename(const std::string& baseFilename) {
        return fmt::format("{0}/{1}", engine::Application::persistentDataPath(), baseFilename);
    }

    void Delete() override {
        std::error_code ignored;
        std::filesystem::remove(m_Filename, ignored);
    }

    const std::string& filename() const { return m_Filename; }

protected:
    /// Writes the file anew; the previous file stays whole until the writer is closed.
    virtual std::unique_ptr<engine::ByteSink> GetWriteStream() {
        return std::make_unique<engine::AtomicFileWriter>(m_Filename);
    }
    virtual std::unique_ptr<engine::ByteSource> GetReadStream() {
        return std::make_unique<engine::MemorySource>(engine::ReadFileBytes(m_Filename));
    }

    std::string m_Filename;
};

/// T is a record with WriteJson(engine::json::Ordered&) and ReadJson(const nlohmann::json&).
template <class T>
class JsonSaver : public FileSaver<T> {
public:
    using FileSaver<T>::FileSaver;

    void Save(const T& data) override {
        engine::json::Ordered json = engine::json::Ordered::object();
        data.WriteJson(json);
        const std::string text = json.dump();
        // A writer dropped by a failure abandons its write: the previous file stays.
        std::unique_ptr<engine::ByteSink> writer = this->GetWriteStream();
        writer->Write(text);
        writer->Close();
    }

    std::optional<T> Load() override {
        std::error_code error;
        const bool exists = std::filesystem::exists(this->m_Filename, error);
        // Not knowing whether there is a file (a loop of links, a folder that may not be
        // searched) is a failure to read it, not an absent file.
        if (error) {
            throw engine::IOException(
                fmt::format("Could not read '{}': {}", this->m_Filename, error.message()));
        }
        if (!exists)
            return std::nullopt;
        const engine::Bytes bytes = this->GetReadStream()->ReadToEnd();
        std::size_t start = 0;
        if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
            start = 3;
        const auto json =
            nlohmann::json::parse(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
        // Empty text and null parse to no record: that counts as unreadable.
        if (!json.is_object())
            throw engine::InvalidCastException("The file holds no record");
        T data;
        data.ReadJson(json);
        return data;
    }
};

}  // namespace Core::Data
