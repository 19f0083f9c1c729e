#pragma once
// A fresh headless engine per test, driven frame by frame with a fixed frame time, and a log
// capture the test reads.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

/// A fresh temporary folder, removed with everything in it at the end of the test.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brackenholt-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        m_Path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr const char* kDeviceId = "test-device-0001";

    EngineTest() {
        engine.set_persistentDataPath(dataFolder.path());
        engine.set_deviceUniqueIdentifier(kDeviceId);
    }

    static constexpr double kFrameTime = 1.0 / 30.0;

    /// Runs `count` frames of `frameTime` seconds of real time.
    void Frames(int count, double frameTime = kFrameTime) {
        for (int i = 0; i < count; ++i)
            engine.Step(frameTime);
    }

    /// Registers a scene and loads it (effective in the next frame, which this runs).
    void LoadScene(const std::string& name, engine::SceneBuilder builder) {
        engine.RegisterScene(name, std::move(builder));
        engine.LoadScene(name);
        Frames(1);
    }

    engine::LogCapture log;
    TemporaryFolder dataFolder;
    engine::Engine engine;
};

/// Records what happened, in order, so a test can assert the order.
struct Recorder {
    std::vector<std::string> calls;
    void operator()(std::string call) { calls.push_back(std::move(call)); }
    void clear() { calls.clear(); }
};

}  // namespace testsupport
