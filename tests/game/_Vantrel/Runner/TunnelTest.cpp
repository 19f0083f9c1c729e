// The tunnel: its build, recycling ahead of the craft, what each segment carries, the bend
// offset fed to the material, obstacles, coins and the palette.

#include "RunnerFixture.h"

#include "engine/core/Random.h"
#include "engine/rendering/Lighting.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using namespace runnertest;
using _Vantrel::ColorManager;
using _Vantrel::ColorMode;
using _Vantrel::ObstacleContrller;
using _Vantrel::RoadManager;

class TunnelTest : public RunnerTest {};

TEST_F(TunnelTest, BuildsTheChainWithTheFirstSixSegmentsEmpty) {
    LoadWorld(WorldOptions{10, 0.1f, false, false});
    const std::vector<GameObject*> segments = Segments();
    ASSERT_EQ(segments.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        GameObject& segment = *segments[static_cast<std::size_t>(i)];
        EXPECT_EQ(segment.name(), fmt::format("partOfRoad_{}", i));
        // Centres are 10 apart from -5, so segment 9 stands at 85 and the next free place, checked
        // below as posBegin, is 95.
        EXPECT_FLOAT_EQ(segment.transform().position().z, -5.0f + 10.0f * static_cast<float>(i));
        EXPECT_EQ(Contents(segment).size(), i < 6 ? 0u : 1u);
    }
    EXPECT_FLOAT_EQ(road().posBegin.z, 95);
    EXPECT_FLOAT_EQ(road().posY, 5);
    EXPECT_GE(road().posX, -20);
    EXPECT_LE(road().posX, 19);
    EXPECT_EQ(road().posX, std::floor(road().posX)) << "a whole number";
}

TEST_F(TunnelTest, WallsStandAtTheTunnelsSides) {
    LoadWorld(WorldOptions{1, 0.1f, false, false});
    Frames(1);
    engine::Transform& segment = Segments().front()->transform();
    EXPECT_EQ(segment.Find("Left")->localPosition(), (Vector3{-2, 0, 0}));
    EXPECT_EQ(segment.Find("Right")->localPosition(), (Vector3{2, 0, 0}));
    EXPECT_EQ(segment.Find("Top")->localPosition(), (Vector3{0, 2, 0}));
    EXPECT_EQ(segment.Find("Bot")->localPosition(), (Vector3{0, -2, 0}));
}

// One coin frequency with its expected totals. A negative coins value means the split is left to
// chance; the sum and the presence of both kinds are checked instead.
struct ContentsCase {
    float coinFrequency;
    int coins;
    int obstacles;
};

class TunnelContentsTest : public TunnelTest, public ::testing::WithParamInterface<ContentsCase> {};

TEST_P(TunnelContentsTest, EachFilledSegmentGetsACoinOrAnObstacleByChance) {
    const ContentsCase c = GetParam();
    // The first six segments stay empty, so 26 leave 20 to fill, the total that the cases and the
    // sum below count on.
    LoadWorld(WorldOptions{26, c.coinFrequency, false, false});
    int coins = 0, obstacles = 0;
    for (GameObject* segment : Segments()) {
        for (GameObject* item : Contents(*segment)) {
            if (item->CompareTag("Gold")) {
                ++coins;
                EXPECT_EQ(item->name(), "Coinobject");
            } else {
                ++obstacles;
                EXPECT_EQ(item->name(), "Enemy_0");
            }
        }
    }
    if (c.coins >= 0) {
        EXPECT_EQ(coins, c.coins);
        EXPECT_EQ(obstacles, c.obstacles);
    } else {
        // If the 20 draws are even, finding just one kind has odds of 2 in 2^20, about one in half
        // a million.
        EXPECT_GT(coins, 0);
        EXPECT_GT(obstacles, 0);
        EXPECT_EQ(coins + obstacles, 20);
    }
}

// The two ends have exact results: 20 obstacles at 0, and 20 coins at 1.01, which lies above any
// draw from 0 to 1. The middle case carries -1 since its split varies.
INSTANTIATE_TEST_SUITE_P(Frequencies, TunnelContentsTest,
                         ::testing::Values(ContentsCase{0, 0, 20}, ContentsCase{1.01f, 20, 0},
                                           ContentsCase{0.5f, -1, -1}));

TEST_F(TunnelTest, PickupsAndObstaclesLieInsideTheTunnel) {
    // The seed is set before the load, which fills the segments, so the 54 items get the same
    // places on each run.
    engine::Random::InitState(5);
    LoadWorld(WorldOptions{60, 0.5f, false, false});
    for (GameObject* segment : Segments()) {
        for (GameObject* item : Contents(*segment)) {
            const Vector3 at = item->transform().position();
            EXPECT_FLOAT_EQ(at.z, segment->transform().position().z);
            if (item->CompareTag("Gold")) {
                EXPECT_GE(at.x, -1);
                EXPECT_LE(at.x, 1);
                // The allowance for bobbing is on the upper limit alone, because a coin moves up
                // from its base height and does not sink below it.
                EXPECT_GE(at.y, -0.2f);
                EXPECT_LE(at.y, 0.5f + 0.1f) << "it bobs up to 0.1";
            } else {
                EXPECT_GE(at.x, -1.5f);
                EXPECT_LE(at.x, 1.5f);
                EXPECT_GE(at.y, -1.5f);
                EXPECT_LE(at.y, 1.5f);
            }
        }
    }
}

TEST_F(TunnelTest, SegmentsFarBehindTheCraftMoveToTheFront) {
    // A coin frequency of 0 makes each refill an obstacle, which the tag check at the end relies
    // on; the third option puts a craft in the world.
    LoadWorld(WorldOptions{10, 0, true, false});
    Frames(1);
    const std::vector<GameObject*> segments = Segments();
    // Not while the hub is not Playing.
    craft().transform().set_position({0, 0, 30});
    // Switching the component off keeps the craft at the z given above, so the distances worked
    // out below stay exact while playing.
    craft().set_enabled(false);
    Frames(3);
    EXPECT_FLOAT_EQ(segments[0]->transform().position().z, -5);

    Play();
    // Segment 0 at -5 is 35 behind, segment 1 at 5 is 25 behind, segment 2 at 15 exactly 15.
    Frames(1);
    EXPECT_FLOAT_EQ(segments[0]->transform().position().z, 95);
    // Both moves happen in one frame, in turn: segment 0 takes the free place at 95, which then
    // advances by 9.97, not by the 10 used in the build, so segment 1 lands at 104.97 and the next
    // place is 114.94.
    EXPECT_FLOAT_EQ(segments[1]->transform().position().z, 95 + 9.97f);
    EXPECT_FLOAT_EQ(segments[2]->transform().position().z, 15);
    EXPECT_FLOAT_EQ(road().posBegin.z, 95 + 2 * 9.97f);
    Frames(1);
    // Segments 0 and 1 were among the six that start empty, so the item found in each must come
    // from the move.
    for (GameObject* moved : {segments[0], segments[1]}) {
        ASSERT_EQ(Contents(*moved).size(), 1u) << "a fresh obstacle";
        EXPECT_TRUE(Contents(*moved).front()->CompareTag("Enemy"));
    }
}

TEST_F(TunnelTest, ASegmentExactlyTwentyBehindStays) {
    LoadWorld(WorldOptions{2, 0, true, false});
    craft().set_enabled(false);
    Play();
    // Segment 0 is at -5, so a craft at 15 is exactly 20 ahead and the segment stays. At 15.01 the
    // gap passes 20 and it moves to 15, the place after segment 1 at 5.
    craft().transform().set_position({0, 0, 15});
    Frames(2);
    EXPECT_FLOAT_EQ(Segments()[0]->transform().position().z, -5);
    craft().transform().set_position({0, 0, 15.01f});
    Frames(1);
    EXPECT_FLOAT_EQ(Segments()[0]->transform().position().z, 15);
}

TEST_F(TunnelTest, RecyclingReplacesTheOldContents) {
    LoadWorld(WorldOptions{8, 0, true, false});
    craft().set_enabled(false);
    GameObject& last = *Segments()[7];
    ASSERT_EQ(Contents(last).size(), 1u);
    Ref<GameObject> old(*Contents(last).front());
    Play();
    // This puts the last segment, built at 65, 20.5 behind. The build left 75 as the next free
    // place, so a moved segment cannot land below that.
    craft().transform().set_position({0, 0, 65 + 20.5f});
    Frames(2);
    EXPECT_FALSE(old) << "the old obstacle is destroyed";
    ASSERT_EQ(Contents(last).size(), 1u);
    EXPECT_GE(last.transform().position().z, 75) << "ahead of the craft";
}

TEST_F(TunnelTest, NoRecyclingWithoutACraft) {
    LoadWorld(WorldOptions{3, 0.1f, false, false});
    Play();
    Frames(3);
    EXPECT_FLOAT_EQ(Segments()[0]->transform().position().z, -5);
}

TEST_F(TunnelTest, TheBendSwingsOnlyWhilePlayingAndAtMostOnceEvery30Ms) {
    LoadWorld(WorldOptions{1, 0.1f, false, false});
    const float before = road().posX;
    Frames(5);
    EXPECT_EQ(road().posX, before) << "still while not Playing";

    Play();
    road().posX = 0;
    road().flagX = true;
    // Starting the wait now fixes the timing: 20 ms is too soon, 40 ms gives a step and restarts
    // the wait, 60 ms is too soon again and 80 ms gives the second step. A step adds the length of
    // its own frame, 0.02, not the 40 ms since the last one.
    road().timeLast = static_cast<float>(engine::Time::time());
    // Frames of 20 ms: a step only on every second frame.
    std::vector<float> offsets;
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.02);
        offsets.push_back(road().posX);
    }
    EXPECT_FLOAT_EQ(offsets[0], 0);
    EXPECT_FLOAT_EQ(offsets[1], 0.02f);
    EXPECT_FLOAT_EQ(offsets[2], 0.02f);
    EXPECT_FLOAT_EQ(offsets[3], 0.04f);
}

TEST_F(TunnelTest, TheBendTurnsAtItsLimits) {
    LoadWorld(WorldOptions{1, 0.1f, false, false});
    Play();
    // With flagX true the bend grows: 19.98 + 0.05 = 20.03. Being past 20 clears the flag but
    // keeps the overshoot, and the next frame steps back to 19.98.
    road().posX = 19.98f;
    road().flagX = true;
    Frames(1, 0.05);
    EXPECT_FLOAT_EQ(road().posX, 20.03f);
    EXPECT_FALSE(road().flagX);
    Frames(1, 0.05);
    EXPECT_FLOAT_EQ(road().posX, 19.98f);

    road().posX = -19.98f;
    road().flagX = false;
    Frames(1, 0.05);
    // Past -20 it turns and undoes its own step in the same frame.
    EXPECT_FLOAT_EQ(road().posX, -19.98f);
    EXPECT_TRUE(road().flagX);
    // 2000 frames of 0.05 cover about 100 units, enough to cross the range of 40 twice; 20.05 is
    // the limit plus one full step.
    for (int i = 0; i < 2000; ++i) {
        Frames(1, 0.05);
        ASSERT_LE(std::abs(road().posX), 20.05f);
    }
}

TEST_F(TunnelTest, TheBendReachesEachSegmentsOwnMaterial) {
    LoadWorld(WorldOptions{2, 0.1f, false, false});
    Frames(1);
    for (GameObject* segment : Segments()) {
        engine::Material* own = segment->GetComponent<engine::Renderer>()->sharedMaterial();
        // The offset goes to a copy per segment, so the pointer must differ from the template,
        // which the last check finds without the property.
        ASSERT_NE(own, tunnelMaterial);
        EXPECT_EQ(own->GetVector("_OffSetV"), (engine::Vector4{road().posX, 5, 0, 0}));
        const auto& shader = *segment->GetComponent<_Vantrel::SetShaderForPartRoad>();
        EXPECT_EQ(shader.OffShaderX, road().posX);
        EXPECT_EQ(shader.OffShaderY, 5);
    }
    EXPECT_FALSE(tunnelMaterial->HasVector("_OffSetV"));
}

TEST_F(TunnelTest, ANewerRoadReplacesTheOlderAtOnce) {
    LoadWorld(WorldOptions{1, 0.1f, false, false});
    // Taken before the second road exists, since adding that component destroys this one at once,
    // with no frame stepped in between.
    Ref<GameObject> first(road().gameObject());
    auto& second = GameObject::Create("RoadManager").AddComponent<RoadManager>();
    EXPECT_FALSE(first);
    EXPECT_EQ(RoadManager::Instance(), &second);
}

TEST_F(TunnelTest, AnObstacleOnTheCentreLineJumpsThereAfter50Ms) {
    LoadWorld(WorldOptions{1, 0.1f, false, false});
    Prefab centred(
        [](GameObject& root) { root.AddComponent<ObstacleContrller>().isCenter = true; });
    GameObject& plane = Segments()[0]->transform().GetChild(0).gameObject();
    // The position is in world space: z 3 under a plane at -5 becomes local z 8.
    GameObject& block = engine::Instantiate(centred, {1, -1, 3}, {}, &plane.transform());
    // The wait starts with its first frame; the plane stands at z -5.
    Frames(3, 0.02);
    EXPECT_EQ(block.transform().localPosition(), (Vector3{1, -1, 8}));
    // After three frames 40 ms have passed since the first; the fourth makes 60 and the jump
    // comes. x and y move to 0 and 2 while z keeps its 8.
    Frames(1, 0.02);
    EXPECT_EQ(block.transform().localPosition(), (Vector3{0, 2, 8}));
}

TEST_F(TunnelTest, AnObstacleTakesItsLookAndSpinFromItsRanges) {
    LoadWorld(WorldOptions{0, 0.1f, false, false});
    Prefab block([](GameObject& root) {
        auto& o = root.AddComponent<ObstacleContrller>();
        // Both frequencies are 1 so that the scale and the spin are applied, and equal speed
        // limits leave 30 as the one possible speed.
        o.scaleFrequency = 1;
        o.rotationFrequency = 1;
        o.dirRotation = {0, 1, 0};
        o.minSpeedRotation = o.maxSpeedRotaion = 30;
    });
    GameObject& copy = engine::Instantiate(block);
    Frames(1);
    const auto& o = *copy.GetComponent<ObstacleContrller>();
    EXPECT_TRUE(o.isRotate);
    EXPECT_EQ(o.currentSpeedRotation, 30);
    const Vector3 scale = copy.transform().localScale();
    for (float axis : {scale.x, scale.y, scale.z}) {
        EXPECT_GE(axis, 1);
        EXPECT_LE(axis, 2);
    }
    // The turn is measured from here. Adding 360 before the fmod below keeps it right across the
    // wrap: from 350 to 20 it gives 20 - 350 + 360 = 30.
    const float yaw = copy.transform().rotation().eulerAngles().y;
    Frames(30);
    // 30 frames of 1/30 s at 30 degrees a second.
    EXPECT_NEAR(std::fmod(copy.transform().rotation().eulerAngles().y - yaw + 360, 360), 30, 0.1);
}

TEST_F(TunnelTest, CoinsBobAndSpin) {
    LoadWorld(WorldOptions{0, 0.1f, false, false});
    GameObject& copy = engine::Instantiate(*coin, {0, 0, 0}, {});
    Frames(1);
    float highest = 0, lowest = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        highest = std::max(highest, copy.transform().position().y);
        lowest = std::min(lowest, copy.transform().position().y);
    }
    EXPECT_NEAR(highest, 0.1f, 1e-4);
    EXPECT_GE(lowest, -1e-4);
    // 2 degrees a frame, whatever the frame time.
    const float yaw = copy.transform().rotation().eulerAngles().y;
    // Long frames tell a fixed turn per frame from one scaled by time: five give 10 degrees though
    // a whole second passes.
    Frames(5, 0.2);
    EXPECT_NEAR(std::fmod(copy.transform().rotation().eulerAngles().y - yaw + 360, 360), 10, 0.1);
}

TEST_F(TunnelTest, ACoinSentUpEndsUnderTheCoinStore) {
    LoadWorld(WorldOptions{0, 0.1f, false, false});
    GameObject& copy = engine::Instantiate(*coin, {0.5f, 0.2f, 7}, {});
    // Switched off first so that the check for an enabled collider at the end proves the rise
    // turns it back on.
    copy.GetComponent<engine::Collider>()->set_enabled(false);
    Frames(1);
    const float startY = copy.transform().position().y;
    copy.GetComponent<_Vantrel::CoinController>()->GoUp();
    // The rise takes its first step at once, then one a frame.
    Frames(8);
    // Nine steps of 1/30 s are 0.3 s of a 0.5 s rise of 10, so the coin is 6 higher.
    EXPECT_NEAR(copy.transform().position().y, startY + 10 * (9.0f / 30 / 0.5f), 1e-3);
    // Nineteen steps pass the 0.5 s and end the rise. The coin is kept rather than destroyed:
    // switched off and put under the manager at the origin.
    Frames(10);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(copy.GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(copy.transform().parent(), &_Vantrel::CoinManager::Instance()->transform());
    EXPECT_EQ(copy.transform().position(), (Vector3{0, 0, 0}));
}

TEST_F(TunnelTest, ThePaletteTintsTheFogAndTheMaterials) {
    auto& fogged = engine.CreateAsset<engine::Material>("Fogged");
    auto& plain = engine.CreateAsset<engine::Material>("Plain");
    auto& random = engine.CreateAsset<engine::Material>("Random");
    const std::vector<engine::Color> palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    LoadScene("Palette", [&] {
        auto& colors = GameObject::Create("ColorManager").AddComponent<ColorManager>();
        colors.listColor = palette;
        colors.ColorDataList = {{Ref(fogged), {}, ColorMode::BaseOnFog},
                                {Ref(plain), {0.2f, 0.2f, 0.2f, 1}, ColorMode::UseDefault},
                                {Ref(random), {}, ColorMode::Random},
                                {nullptr, {}, ColorMode::Random}};
    });
    // The fog colour is picked from the palette, so membership is tested; the BaseOnFog material
    // must match that pick, while the Random one may differ from it.
    EXPECT_NE(std::find(palette.begin(), palette.end(), engine::RenderSettings::fogColor()),
              palette.end());
    EXPECT_EQ(fogged.color, engine::RenderSettings::fogColor());
    EXPECT_EQ(plain.color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_NE(std::find(palette.begin(), palette.end(), random.color), palette.end());
}

TEST_F(TunnelTest, AnEmptyPaletteIsLoggedAndChangesNothing) {
    const engine::Color fog = engine::RenderSettings::fogColor();
    LoadScene("Palette", [] { GameObject::Create("ColorManager").AddComponent<ColorManager>(); });
    EXPECT_EQ(engine::RenderSettings::fogColor(), fog);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "empty palette"));
}

TEST_F(TunnelTest, ASecondSpeedItemDoesNotReplaceTheFirst) {
    LoadScene("Items", [] {
        GameObject::Create("First").AddComponent<_Vantrel::SpeedUptoItem>();
        GameObject::Create("Second").AddComponent<_Vantrel::SpeedUptoItem>();
    });
    // The earlier item stays the instance, the reverse of RoadManager, where the newer one takes
    // over.
    EXPECT_EQ(_Vantrel::SpeedUptoItem::Instance()->gameObject().name(), "First");
}

TEST_F(TunnelTest, AFloorWithoutObstacleTemplatesIsLoggedAndSkipped) {
    LoadWorld(WorldOptions{0, 0.1f, false, false});
    auto& plane = GameObject::Create("Plane").AddComponent<_Vantrel::PlaneController>();
    // Neither call adds a child and each logs its own error, so a plane without templates stays
    // empty.
    plane.CreateEnemy();
    plane.CreateItem();
    EXPECT_EQ(plane.transform().childCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no obstacle templates"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no coin template"));
}

}  // namespace
