/*
 * Exercises separate engine parts one test at a time: terrain heights, colour gradients, value
 * tweens, bone presets, animal states, camera look input and audio sources. Each test builds the
 * few objects it needs on the shared engine fixture, moves time on by hand with Step or Frames
 * where time matters, and compares the results with values worked out from its inputs.
 */
#include "support/EngineTest.h"

#include "engine/packages/VirtualCamera.h"
#include "engine/packages/animal/Animal.h"
#include "engine/packages/animal/Appearance.h"
#include "engine/physics/Terrain.h"
#include "engine/platform/Audio.h"
#include "engine/rendering/Lighting.h"
#include "engine/ui/Tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::GameObject;

class OpenWorldPlatformTest : public testsupport::EngineTest {};

TEST_F(OpenWorldPlatformTest, TheTerrainBlendsItsSamplesAndKeepsToItsEdges) {
    auto& terrain = GameObject::Create("Terrain").AddComponent<engine::Terrain>();
    terrain.transform().set_position({10, 0, 10});
    // A terrain without data answers 0 instead of failing.
    EXPECT_FLOAT_EQ(terrain.SampleHeight({12, 0, 12}), 0);  // no data yet
    auto data = std::make_shared<engine::TerrainData>();
    data->heightmapResolution = 2;
    data->size = {20, 4, 20};
    // Four samples for a 2 by 2 grid, as fractions of the 4 units of height. The row at z = 10 is
    // 0 and 1, the row at z = 30 is 0.5 and 0.5.
    data->heights = {0, 1, 0.5f, 0.5f};  // rows along z, samples along x
    terrain.terrainData = data;
    // World positions; the terrain spans 10 to 30 on both axes. At (20, 10) the blend of 0 and 1
    // is 0.5, times 4 gives 2. At (20, 20) the mean of all four samples is 0.5, again 2. The point
    // at -50 lies outside and takes the nearest corner's 0.
    const std::pair<engine::Vector3, float> cases[] = {
        {{10, 0, 10}, 0}, {{30, 0, 10}, 4}, {{10, 0, 30}, 2},
        {{20, 0, 10}, 2}, {{20, 0, 20}, 2}, {{-50, 0, -50}, 0},
    };
    for (const auto& [at, height] : cases)
        EXPECT_FLOAT_EQ(terrain.SampleHeight(at), height) << at.x << ", " << at.z;
    EXPECT_EQ(terrain.size(), (engine::Vector3{20, 4, 20}));

    // The terrain shares this data, so it sees the change at once. Three samples no longer fill
    // the grid, and a place that gave 4 above now gives 0.
    data->heights.pop_back();  // samples that do not fit the resolution
    EXPECT_FLOAT_EQ(terrain.SampleHeight({30, 0, 10}), 0);
}

// Without keys the result is a default Color. Between the keys at 0.25 and 0.75 the colour is
// blended, so 0.5 is halfway: red 0.5, green 0.25. Before the first key and after the last the
// nearest key's colour holds.
TEST_F(OpenWorldPlatformTest, AGradientBlendsBetweenItsKeys) {
    engine::Gradient gradient;
    EXPECT_EQ(gradient.Evaluate(0.5f), engine::Color{});
    gradient.colorKeys = {{{0, 0, 0, 1}, 0.25f}, {{1, 0.5f, 0, 1}, 0.75f}};
    EXPECT_FLOAT_EQ(gradient.Evaluate(0).r, 0);
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.5f).r, 0.5f);
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.5f).g, 0.25f);
    EXPECT_FLOAT_EQ(gradient.Evaluate(1).r, 1);
}

TEST_F(OpenWorldPlatformTest, AValueTweenEasesOutAndEndsQuietlyWhenItsTargetGoes) {
    // The curve is 1 - (1 - t)^3, so at 0.5 it gives 1 - 0.125 = 0.875.
    EXPECT_FLOAT_EQ(engine::Evaluate(engine::Ease::OutCubic, 0.5f), 0.875f);
    float value = 2;
    bool alive = true;
    // Both callbacks return whether the target still exists, which is how the tween learns that it
    // should end. The start value is read through the first one: from 2 to 4 over one second, the
    // value at half time is 2 + 2 * 0.875 = 3.75.
    engine::To(
        [&](float& v) {
            v = value;
            return alive;
        },
        [&](float v) {
            value = v;
            return alive;
        },
        4, 1, engine::Ease::OutCubic);
    engine.Step(0.5);
    EXPECT_NEAR(value, 2 + 2 * 0.875f, 1e-4);
    alive = false;
    engine.Step(0.1);
    // The tween is dropped once a callback returns false, and nothing is logged about it.
    EXPECT_EQ(engine.tweens().playingCount(), 0u);
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(OpenWorldPlatformTest, ABonePresetMovesTheBonesItNamesAndSkipsTheRest) {
    GameObject& wolf = GameObject::Create("Wolf");
    GameObject& spine = GameObject::Create("Spine", &wolf.transform());
    GameObject& head = GameObject::Create("Head", &spine.transform());
    auto& preset = engine.CreateAsset<engine::animal::BonePreset>("Grown");
    preset.blendTime = 1;
    // There is no bone called Tail under the wolf, so that entry must be passed over without
    // stopping the one for Head.
    preset.bones = {{"Head", {0, 1, 0}, {2, 2, 2}}, {"Tail", {}, {3, 3, 3}}};
    std::vector<std::string> blends;
    auto sub = engine::animal::BonePreset::blendStarted.Subscribe(
        [&](const engine::animal::BonePreset& p, const engine::Transform& root) {
            blends.push_back(p.name() + " on " + root.gameObject().name());
        });
    preset.SmoothBlendPreset(wolf.transform());
    // Checked before any step: the event is raised by the call itself, not by the first frame of
    // the blend.
    EXPECT_THAT(blends, testing::ElementsAre("Grown on Wolf"));
    engine.Step(0.5);
    EXPECT_GT(head.transform().localScale().x, 1);
    EXPECT_LT(head.transform().localScale().x, 2);
    // 0.5 + 0.6 passes the blend time of 1, so the bone must have landed exactly on the preset's
    // values. Spine, the parent that the preset does not name, keeps its scale.
    engine.Step(0.6);
    EXPECT_EQ(head.transform().localScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(head.transform().localPosition(), (engine::Vector3{0, 1, 0}));
    EXPECT_EQ(spine.transform().localScale(), engine::Vector3::one());
}

// Entering the state the animal is already in still notifies the listeners, so setting Eat twice
// gives two calls.
TEST_F(OpenWorldPlatformTest, AnAnimalEntersEveryStateItIsGivenAndSaysSo) {
    auto& animal = GameObject::Create("Wolf").AddComponent<engine::animal::Animal>();
    std::vector<engine::animal::AnimalState> seen;
    animal.OnStateChanged.AddListener([&](engine::animal::AnimalState s) { seen.push_back(s); });
    animal.SetState(engine::animal::AnimalState::Eat);
    animal.SetState(engine::animal::AnimalState::Eat);
    EXPECT_EQ(animal.state(), engine::animal::AnimalState::Eat);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_STREQ(engine::animal::ToString(engine::animal::AnimalState::Sleep), "Sleep");
}

// Once set, the hook answers for whatever name is asked, including one that is no known axis.
TEST_F(OpenWorldPlatformTest, TheLookAxesAreTheInputsUntilAHookTakesThemOver) {
    EXPECT_FLOAT_EQ(engine::CameraInput::GetInputAxis("Mouse X"), 0);
    engine::CameraInput::SetInputAxisHook(
        [](std::string_view name) { return name == "Mouse Y" ? 3.0f : 1.0f; });
    EXPECT_FLOAT_EQ(engine::CameraInput::GetInputAxis("Mouse Y"), 3);
    EXPECT_FLOAT_EQ(engine::CameraInput::GetInputAxis("Anything"), 1);
}

TEST_F(OpenWorldPlatformTest, ACameraWithALookGainTurnsAboutWhatItFollowsByTheLookAxes) {
    float lookX = 0;
    float lookY = 0;
    // The hook reads the two locals afresh on each call, so the test steers the camera by
    // assigning to them before a frame.
    engine::CameraInput::SetInputAxisHook([&](std::string_view name) {
        return name == "Mouse X" ? lookX : name == "Mouse Y" ? lookY : 0.0f;
    });
    GameObject& target = GameObject::Create("Wolf");
    target.transform().set_position({5, 0, 5});
    auto& turned = GameObject::Create("FollowCamera").AddComponent<engine::VirtualCamera>();
    turned.Follow = target;
    turned.LookAt = target;
    turned.lookGain = 30;
    auto& still = GameObject::Create("TaskCamera").AddComponent<engine::VirtualCamera>();
    still.Follow = target;

    // 3 times the gain of 30 is 90 degrees in one frame. The camera ends 10 units from the wolf on
    // the negative x side, looking along positive x.
    lookX = 3;  // a quarter turn round: from behind the wolf to its left
    Frames(1);
    EXPECT_FLOAT_EQ(turned.pan, 90);
    const engine::Vector3 at = turned.transform().position();
    EXPECT_NEAR(at.x, -5, 1e-4);
    EXPECT_NEAR(at.z, 5, 1e-4);
    const engine::Vector3 forward = turned.transform().rotation() * engine::Vector3::forward();
    EXPECT_NEAR(forward.x, 1, 1e-4);  // at the wolf
    // This camera follows the same target but has no look gain set, so the look axes neither turn
    // nor move it.
    EXPECT_EQ(still.transform().position(), engine::Vector3::zero());
    EXPECT_EQ(still.pan, 0);

    // Round and round it stays within a turn; up and down it keeps to its limits.
    const std::pair<std::pair<float, float>, std::pair<float, float>> cases[] = {
        {{4, 0}, {-150, 0}}, {{0, -3}, {-150, 60}}, {{0, 6}, {-150, -30}}, {{0, 0}, {-150, -30}}};
    for (const auto& [look, turn] : cases) {
        lookX = look.first;
        lookY = look.second;
        Frames(1);
        EXPECT_NEAR(turned.pan, turn.first, 1e-3) << look.first << ", " << look.second;
        EXPECT_FLOAT_EQ(turned.tilt, turn.second) << look.first << ", " << look.second;
    }
}

TEST_F(OpenWorldPlatformTest, ASourceThatPlaysOnAwakePlaysWheneverItsObjectComesOn) {
    GameObject& object = GameObject::Create("Crickets");
    // Switched off before the source is added, so nothing can start until the clip and the flag
    // are set.
    object.SetActive(false);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.set_clip(&engine.CreateAsset<engine::AudioClip>("crickets", 10.0f));
    source.playOnAwake = true;
    EXPECT_FALSE(source.isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    // The second switch-on plays again, so playing on awake applies to each activation and not
    // just the first.
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
