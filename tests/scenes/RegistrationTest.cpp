// What the game's scene registration gives the engine beside the scenes: the build's and the
// app's names and the game's own layers.

#include "GameSceneTest.h"
#include "SceneNames.h"
#include "Scenes.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

namespace {

using engine::LayerMask;

// A plain TEST with its own engine, because GameSceneTest registers the scenes in its constructor
// and the state before that could not be seen.
TEST(RegistrationTest, TheEngineKnowsTheGamesLayersAndNamesOnlyOnceTheGameRegisters) {
    // Declared before the engine, so it is destroyed after it and the folder outlasts the engine's
    // shutdown.
    testsupport::TemporaryFolder folder;
    engine::Engine engine;
    // An unknown layer name gives -1, so the same lookups show the change to 8 and 20 after
    // registration.
    EXPECT_EQ(LayerMask::NameToLayer(scenes::kCharacterSelectionLayer), -1);
    EXPECT_EQ(LayerMask::NameToLayer(scenes::kWaterLayer), -1);
    EXPECT_EQ(engine::Application::appNames().dataFolder, "app");
    EXPECT_EQ(engine::Application::productName(), "");

    scenes::RegisterAll(engine);
    EXPECT_EQ(LayerMask::NameToLayer(scenes::kCharacterSelectionLayer), 8);
    EXPECT_EQ(LayerMask::NameToLayer(scenes::kWaterLayer), 20);
    // The game's layers are added beside the built-in ones, which must keep their numbers.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(engine::Application::appNames().dataFolder, "brackenholt");
    EXPECT_EQ(engine::Application::appNames().deviceIdVariable, "BRACKENHOLT_DEVICE_ID");
    EXPECT_EQ(engine::Application::productName(), scenes::kProductName);
    for (const char* scene : {scenes::kFirstScene, scenes::kMainMenuScene, scenes::kDefenseScene,
                              scenes::kRunnerScene, scenes::kBabyWolfScene})
        EXPECT_TRUE(engine.HasScene(scene)) << scene;
}

}  // namespace
