/*
 * Runs three frames and checks that the engine counted each.
 */
#include "support/EngineTest.h"

namespace {
using testsupport::EngineTest;

TEST_F(EngineTest, Smoke) {
    Frames(3);
    EXPECT_EQ(engine.frameCount(), 3);
}
}  // namespace
