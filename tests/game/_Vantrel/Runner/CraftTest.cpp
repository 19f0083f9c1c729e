// The craft: speed and score by distance and by obstacles, the sideways limits, banking,
// pickups and the crash, with the hub's craft operations and the death capture.

#include "RunnerFixture.h"

#include "_Vantrel/Scripts/Runner/CharacterManager.h"
#include "_Vantrel/Scripts/Runner/ScreenshotSharer.h"
#include "_Vantrel/Scripts/Services/PremiumFeaturesManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {
using namespace runnertest;
using _Vantrel::AccelerationMode;
using _Vantrel::CoinManager;
using _Vantrel::InputManager;
using _Vantrel::PlayerController;
using _Vantrel::ScoreManager;
using _Vantrel::ScoreMode;

// Shares a world with a craft already in flight. A frame lasts 1/30 s, so at the starting speed of
// 3 the craft covers 0.1 units a frame, which the distances in these tests build on.
class CraftTest : public RunnerTest {
protected:
    /// A world with a craft, playing and past the craft's start delay.
    void Fly(WorldOptions options = {0, 0.1f, true, false}) {
        LoadWorld(options);
        Play();
        Frames(4);
    }

    /// A solid obstacle or a pickup trigger straight ahead of the craft, `ahead` units away.
    GameObject& PlaceAhead(const char* tag, float ahead, bool trigger) {
        auto& item = GameObject::Create(tag);
        item.set_tag(tag);
        auto& box = item.AddComponent<engine::BoxCollider>();
        box.isTrigger = trigger;
        box.size = {1, 1, 0.5f};
        // Measured from where the craft is now. The box is 0.5 deep, so its near face lies 0.25
        // closer than the given distance: 0.3 ahead puts it 0.05 from the craft's position.
        item.transform().set_position(craft().transform().position() + Vector3{0, 0, ahead});
        return item;
    }
};

struct SpeedCase {
    float flown;
    float speed;
};

class CraftSpeedTest : public CraftTest, public ::testing::WithParamInterface<SpeedCase> {};

// The speed is 3 plus a tenth of the distance flown, held at 10: 35 units give 6.5, 70 give 10 and
// 500 still give 10.
TEST_P(CraftSpeedTest, GrowsWithDistanceWithinItsLimits) {
    Fly();
    // The distance counts from originalPosZ and not from 0. The frame works out the speed before
    // it moves the craft; the other way round, the first case would read 3.01.
    craft().transform().set_position({0, 0, craft().originalPosZ + GetParam().flown});
    Frames(1);
    EXPECT_NEAR(craft().speed, GetParam().speed, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Distances, CraftSpeedTest,
                         ::testing::Values(SpeedCase{0, 3}, SpeedCase{35, 6.5f}, SpeedCase{70, 10},
                                           SpeedCase{500, 10}));

TEST_F(CraftTest, StandsStillUntilPlayAndItsStartDelay) {
    LoadWorld({});
    Frames(5);
    EXPECT_EQ(craft().transform().position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(craft().speed, 3) << "the minimum from the first frame";
    Play();
    EXPECT_EQ(craft().transform().position().z, 0) << "isRun came long ago; moves from next frame";
    Frames(30);
    // Speed grows by 0.1 for each unit flown, so a second of flight covers about 3.15 units rather
    // than 3, which the tolerance allows for.
    EXPECT_NEAR(craft().transform().position().z, 3.0f, 0.2f);
}

TEST_F(CraftTest, ScoresOnceAFrameByDistance) {
    tuneHub = [](GameManager& hub) {
        hub.set_DistanceGetScore(1);
        hub.set_PlusScore(5);
    };
    Fly();
    ScoreManager& score = *ScoreManager::Instance();
    const int before = score.Score();
    craft().transform().set_position(craft().transform().position() + Vector3{0, 0, 3.5f});
    Frames(1);
    EXPECT_EQ(score.Score(), before + 5) << "two steps crossed give one award";
    // The mark for the next award is the place where the craft stood when the score was given,
    // before this frame's own move.
    EXPECT_FLOAT_EQ(craft().prePosZ, craft().transform().position().z - craft().speed / 30);
}

// Each zone adds 0.1 to the speed and 1 to the score. The third would bring 3.3 and is held at
// 3.25.
TEST_F(CraftTest, ObstacleModesScoreAndSpeedUpPerObstacleZone) {
    tuneHub = [](GameManager& hub) {
        hub.set_scoreMode(ScoreMode::Obstacle);
        hub.set_AccelMode(AccelerationMode::Obstacle);
        hub.maxMoveSpeed = 3.25f;
    };
    Fly();
    const int before = ScoreManager::Instance()->Score();
    std::vector<float> speeds;
    for (int i = 0; i < 3; ++i) {
        // Zones are 0.5 deep and the craft moves about 0.1 a frame, so it is still inside the
        // earlier ones when the next appears. A total of 3 shows that a zone counts on entry and
        // not for every frame inside it.
        PlaceAhead("Enemy", 0.3f, /*trigger=*/true);
        Frames(1);
        speeds.push_back(craft().speed);
    }
    EXPECT_EQ(ScoreManager::Instance()->Score(), before + 3);
    ASSERT_EQ(speeds.size(), 3u);
    EXPECT_NEAR(speeds[0], 3.1f, 1e-5);
    EXPECT_NEAR(speeds[1], 3.2f, 1e-5);
    EXPECT_NEAR(speeds[2], 3.25f, 1e-5) << "held at the maximum";
}

TEST_F(CraftTest, DistanceModeGivesNoScoreForObstacleZones) {
    Fly();
    // With the craft switched off it gains no distance, so a change in score could come only from
    // the zone, which is placed right on top of it.
    craft().set_enabled(false);
    const int before = ScoreManager::Instance()->Score();
    PlaceAhead("Enemy", 0, /*trigger=*/true);
    Frames(2);
    EXPECT_EQ(ScoreManager::Instance()->Score(), before);
}

struct DragCase {
    const char* name;
    float touchX;
    float fromX;
    float y;
    float expectedX;
    float expectedY;
};

class CraftSideTest : public CraftTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CraftSideTest, SlidesWithTheDragInsideTheTunnel) {
    const DragCase c = GetParam();
    Fly();
    InputManager& input = *InputManager::Instance();
    // A running input manager would overwrite the drag value set by hand below.
    input.set_enabled(false);
    // The sum is held at the limits after the move: 1.45 plus 0.1 would be 1.55 and becomes 1.5.
    // The height is held too, even with no drag at all.
    craft().transform().set_position({c.fromX, c.y, 0});
    input.touchX = c.touchX;
    Frames(1);
    const Vector3 at = craft().transform().position();
    EXPECT_NEAR(at.x, c.expectedX, 1e-4);
    EXPECT_NEAR(at.y, c.expectedY, 1e-4);
}

// A 4 x 4 tunnel and a craft 1 wide and 1 high: x within 1.5, y within 1; at speed 3 and
// 1/30 s a frame, a full drag moves 0.1.
INSTANTIATE_TEST_SUITE_P(Drags, CraftSideTest,
                         ::testing::Values(DragCase{"Right", 1, 0, 0, 0.1f, 0},
                                           DragCase{"HalfLeft", -0.5f, 0, 0, -0.05f, 0},
                                           DragCase{"AtTheRightWall", 1, 1.45f, 0, 1.5f, 0},
                                           DragCase{"AtTheLeftWall", -1, -1.5f, 0, -1.5f, 0},
                                           DragCase{"AboveTheCeiling", 0, 0, 1.8f, 0, 1},
                                           DragCase{"BelowTheFloor", 0, 0, -3, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CraftTest, BanksTowardTheDrag) {
    Fly();
    auto& bank = craft().gameObject().AddComponent<_Vantrel::RotatePlayer>();
    InputManager& input = *InputManager::Instance();
    input.set_enabled(false);
    input.touchX = 1;
    input.touchY = 0.75f;
    // The tilt eases in over several frames, so two seconds are allowed before it is compared.
    Frames(60);
    const Vector3 angles = bank.transform().rotation().eulerAngles();
    // Euler angles are read from 0 to 360, so a tilt of -30 shows as 330.
    EXPECT_NEAR(angles.x, 360 - 30, 0.5f) << "pitch 0.75 x -40";
    EXPECT_NEAR(angles.z, 360 - 60, 0.5f) << "roll -60 at a full drag";
    input.touchX = input.touchY = 0;
    Frames(60);
    EXPECT_NEAR(bank.transform().rotation().w, 1, 1e-3) << "level again";
}

TEST_F(CraftTest, CollectsCoinsWithASound) {
    Fly();
    // Compared with the earlier balance, as the test does not fix what the store starts with.
    const int coins = CoinManager::Instance()->Coins();
    Ref<GameObject> coin(PlaceAhead("Gold", 0.3f, /*trigger=*/true));
    Frames(2);
    EXPECT_FALSE(coin);
    EXPECT_EQ(CoinManager::Instance()->Coins(), coins + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QORVA_COINS"), coins + 1);
    EXPECT_EQ(plays, std::vector<std::string>{"coin"});
}

TEST_F(CraftTest, CountsSpeedItemsWithoutChangingSpeed) {
    // With accelIndex at 0 the speed does not grow with distance, so it can be checked for exactly
    // 3 after several frames of flight.
    tuneHub = [](GameManager& hub) { hub.accelIndex = 0; };
    Fly();
    Ref<GameObject> item(PlaceAhead("ItemSpeedUp", 0.3f, /*trigger=*/true));
    Frames(2);
    EXPECT_FALSE(item);
    EXPECT_EQ(craft().countItemSpeedUpTo, 1);
    EXPECT_GT(craft().timeLast, 0);
    EXPECT_EQ(craft().speed, 3);
}

class CrashTest : public CraftTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the subscriptions belong on an engine that is already
        // prepared.
        CraftTest::SetUp();
        m_Died = PlayerController::PlayerDied.Subscribe([this] { events("PlayerDied"); });
        m_State = GameManager::GameStateChanged.Subscribe([this](GameState now, GameState) {
            // Both events go into one recorder, so their order relative to each other is checked
            // as well as their number.
            events(fmt::format("GameStateChanged({})", _Vantrel::ToString(now)));
        });
    }
    testsupport::Recorder events;

private:
    engine::Subscription m_Died, m_State;
};

TEST_F(CrashTest, ACrashEndsTheRunOnceShakesTheCameraAndRemovesTheCraft) {
    Fly({0, 0.1f, true, true});
    _Vantrel::CameraController& camera = *_Vantrel::CameraController::Instance();
    engine::ParticleSystem& effect =
        *GameObject::FindWithTag("ParticleSystem")->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(effect.startColor, (engine::Color{1, 0, 0, 1})) << "painted with the craft";
    // Starting the run changed the state too, and those entries would spoil the comparison at the
    // end.
    events.clear();
    Ref<GameObject> craftObject(craft().gameObject());
    PlaceAhead("Enemy", 0.6f, /*trigger=*/false);
    // The second obstacle overlaps the first in depth, so the craft may touch both. The run must
    // still end once and the effect play once.
    PlaceAhead("Enemy", 0.9f, /*trigger=*/false);
    int frames = 0;
    // The frame limit keeps a craft that never hits anything from looping forever; the assertion
    // below then reports it.
    while (!craft().crashed() && frames++ < 30)
        Frames(1);
    ASSERT_TRUE(craft().crashed());
    EXPECT_EQ(effect.playCount, 1);
    EXPECT_EQ(effect.transform().position(), craft().transform().position());
    EXPECT_TRUE(camera.shaking());
    // Taken while the craft still exists and the shake is running, to compare with the camera's
    // place once it is over.
    const Vector3 before = camera.originalPos;
    const float z = craft().transform().position().z;
    // One frame is 0.033 s, less than the 0.05 s delay, and two are 0.067 s. So the craft is still
    // there after the first and gone after the second.
    Frames(1);
    EXPECT_TRUE(craftObject) << "removed only after 0.05 s";
    EXPECT_EQ(craft().transform().position().z, z) << "a crashed craft stays put";
    Frames(1);
    EXPECT_FALSE(craftObject);
    EXPECT_FALSE(hub().playerController);
    // The shake lasts 0.1 / 0.3 s, then the camera stands where it began.
    Frames(10);
    EXPECT_FALSE(camera.shaking());
    EXPECT_EQ(camera.transform().position(), before);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"PlayerDied", "GameStateChanged(GameOver)"}));
    EXPECT_EQ(hub().gameState(), GameState::GameOver);
}

TEST_F(CrashTest, AHubSwitchedOffLetsACrashPass) {
    Fly();
    events.clear();
    // The craft still raises PlayerDied, but a hub that is switched off does not act on it, so no
    // change of state follows.
    hub().set_enabled(false);
    craft().Die();
    EXPECT_EQ(events.calls, std::vector<std::string>{"PlayerDied"});
    EXPECT_EQ(hub().gameState(), GameState::Playing);
}

TEST_F(CraftTest, TheHubCreatesHidesAndShowsTheCraft) {
    Prefab template_([](GameObject& root) {
        root.set_name("Made");
        GameObject::Create("Body", &root.transform()).AddComponent<engine::Renderer>();
        root.AddComponent<_Vantrel::Character>();
        root.AddComponent<PlayerController>();
    });
    LoadWorld({});
    auto& list = GameObject::Create("CharacterManager").AddComponent<_Vantrel::CharacterManager>();
    // The list refers to the local template, which has to live until the last CreateNewCharacter
    // call below.
    list.characters = {Ref(template_)};
    hub().startPlayerPosition = {0.5f, 0, 2};
    Ref<GameObject> old(craft().gameObject());

    hub().CreateNewCharacter(0);
    EXPECT_FALSE(old) << "the old craft goes at once";
    EXPECT_FALSE(hub().playerController);
    // The old craft goes within the call, but the new one registers with the hub only during the
    // next frame. In between the hub has no craft, so craft() must not be used.
    Frames(1);
    ASSERT_TRUE(hub().playerController);
    EXPECT_EQ(craft().gameObject().name(), "Made");
    EXPECT_EQ(craft().transform().position(), (Vector3{0.5f, 0, 2}));

    hub().HidePlayer();
    EXPECT_FALSE(craft().gameObject().activeSelf());
    hub().ShowPlayer();
    EXPECT_TRUE(craft().gameObject().activeSelf());

    // The list holds a single template, so index 3 does not exist. The current craft is still
    // removed, none replaces it, and an error is logged.
    hub().CreateNewCharacter(3);
    Frames(1);
    EXPECT_FALSE(hub().playerController);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "CreateNewCharacter: there is no character 3"));
}

class CaptureTest : public CrashTest {
protected:
    void LoadWithSharer(_Vantrel::ScreenshotSharer::SharedImageType format, bool premium = true) {
        // Set before the world loads; the picture is expected to have this size.
        engine::Screen::SetResolution(40, 30);
        LoadWorld({0, 0.1f, true, true});
        auto& services = GameObject::Create("Services");
        if (premium)
            services.AddComponent<_Vantrel::PremiumFeaturesManager>();
        services.AddComponent<_Vantrel::ScreenshotSharer>().sharedImageFormat = format;
        m_Captured = _Vantrel::ScreenshotSharer::screenshotCaptured.Subscribe(
            [this](const engine::Texture2D&) { events("captured"); });
        Frames(1);
    }

private:
    engine::Subscription m_Captured;
};

TEST_F(CaptureTest, ACrashTakesAPictureOfTheScreenThreeFramesLater) {
    using Type = _Vantrel::ScreenshotSharer::SharedImageType;
    LoadWithSharer(Type::Both);
    events.clear();
    craft().Die();
    // Two frames are one too few: the picture appears on the third frame after the crash.
    Frames(2);
    EXPECT_EQ(_Vantrel::ScreenshotSharer::Instance()->CapturedScreenshot(), nullptr);
    Frames(1);
    const engine::Texture2D* picture = _Vantrel::ScreenshotSharer::Instance()->CapturedScreenshot();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 40);
    EXPECT_EQ(picture->height(), 30);
    EXPECT_EQ(picture->format(), engine::TextureFormat::RGB24);
    EXPECT_FALSE(picture->mipChain());
    // After the capture the borrowed render texture is handed back and the camera draws to the
    // screen again; otherwise the game view would stay redirected.
    EXPECT_EQ(engine::RenderTexture::temporaryCount(), 0);
    EXPECT_EQ(engine::Camera::main()->targetTexture, nullptr);
    EXPECT_EQ(engine::Camera::main()->renderCount, 1);

    // Die called directly leaves the craft in place, so it can be called again. The second capture
    // renders anew into the same texture object.
    craft().Die();
    Frames(3);
    EXPECT_EQ(_Vantrel::ScreenshotSharer::Instance()->CapturedScreenshot(), picture) << "reused";
    EXPECT_EQ(engine::Camera::main()->renderCount, 2);
}

TEST_F(CaptureTest, OneCaptureAtATimeAndNoneLeftHeldWhenTheHolderGoes) {
    LoadWithSharer(_Vantrel::ScreenshotSharer::SharedImageType::PNG);
    craft().Die();
    // A crash while a capture is waiting starts no second one, hence a single render after three
    // frames.
    craft().Die();
    Frames(3);
    EXPECT_EQ(engine::Camera::main()->renderCount, 1);

    craft().Die();
    Frames(1);
    // One frame in, the capture already holds a temporary texture. Destroying its owner now must
    // return the texture and clear the camera's target, since the capture will not get to do it.
    EXPECT_EQ(engine::RenderTexture::temporaryCount(), 1);
    engine::DestroyImmediate(_Vantrel::ScreenshotSharer::Instance()->gameObject());
    EXPECT_EQ(engine::RenderTexture::temporaryCount(), 0);
    EXPECT_EQ(engine::Camera::main()->targetTexture, nullptr);
    // Runs past the frame in which the picture was due, so leftover work on the destroyed object
    // would show up here.
    Frames(3);
}

struct NoCaptureCase {
    const char* name;
    _Vantrel::ScreenshotSharer::SharedImageType format;
    bool premium;
    bool disabled;
};

class NoCaptureTest : public CaptureTest, public ::testing::WithParamInterface<NoCaptureCase> {};

// Each case blocks the picture for one reason: a GIF-only format, no premium manager in the scene,
// or sharing switched off. Four frames are one more than a picture needs, so its absence is not
// just lateness.
TEST_P(NoCaptureTest, TakesNoPicture) {
    const NoCaptureCase c = GetParam();
    LoadWithSharer(c.format, c.premium);
    _Vantrel::ScreenshotSharer::Instance()->disableSharing = c.disabled;
    craft().Die();
    Frames(4);
    EXPECT_EQ(_Vantrel::ScreenshotSharer::Instance()->CapturedScreenshot(), nullptr);
    EXPECT_EQ(engine::Camera::main()->renderCount, 0);
}

using Type = _Vantrel::ScreenshotSharer::SharedImageType;
// The names become part of the test names, so they may hold only letters, digits and underscores
// and must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, NoCaptureTest,
                         ::testing::Values(NoCaptureCase{"Gif", Type::GIF, true, false},
                                           NoCaptureCase{"NoReminder", Type::PNG, false, false},
                                           NoCaptureCase{"Disabled", Type::Both, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
