#include "engine/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read log lines through LogCapture; standard error stays quiet.
    engine::Log::SetStderrMuted(true);
    return RUN_ALL_TESTS();
}
