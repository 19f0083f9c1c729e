// The input schemes over the camera rig: the switcher keeping one scheme on and changing to the
// one the last input calls for; the keyboard and mouse panning by keys, screen edges and the
// right button, zooming towards the cursor and centring on the middle button; and touches
// dragging, sharing a two-finger drag, pinching and flicking with a decaying glide.

#include "Scripts/Core/Camera/CameraRig.h"
#include "Scripts/Core/Input/InputController.h"
#include "Scripts/Core/Input/InputScheme.h"
#include "support/EngineTest.h"
#include "support/Near.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/rendering/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Core::Camera::CameraRig;
using Core::Input::InputController;
using Core::Input::InputScheme;
using Core::Input::InputSchemeSwitcher;
using Core::Input::KeyboardMouseInput;
using Core::Input::TouchInput;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

using testsupport::ExpectNear;

// Fixture for the schemes. Build makes one level in which input flows from the static Input
// through the recogniser and the active scheme into the camera rig. Tests read the rig's look
// point or zoom, set input, run frames and compare. Values that depend on the view, such as
// FloorUnder, must be read before the frame that moves the rig. Most mouse tests call UseMouse
// after Build, because the switcher starts on the touch scheme.
class InputSchemeTest : public testsupport::EngineTest {
protected:
    // The length of one frame; expected distances are speeds multiplied by it, so a pan at 30
    // units a second moves kDt * 30 per frame.
    static constexpr float kDt = static_cast<float>(kFrameTime);
    static constexpr Vector2 kCentre{960, 540};

    /// The rig on a camera 30 units from the origin at 50 degrees over a wide map, the
    /// recogniser tracking all three buttons, and both schemes with their switcher.
    void Build(bool withController = true) {
        // The cursor rests in the middle from the first frame, away from the edges.
        Input::SetMousePosition({kCentre.x, kCentre.y, 0});
        LoadScene("Level", [this, withController] {
            GameObject& camera = GameObject::Create("Camera");
            const float radians = 50 * 3.14159265f / 180;
            // Puts the camera 30 units from the origin along its own line of sight: at 50 degrees
            // that is about 22.98 up and 19.28 back, so it looks straight at the origin.
            camera.transform().set_position({0, 30 * std::sin(radians), -30 * std::cos(radians)});
            camera.transform().set_rotation(engine::Quaternion::Euler({50, 0, 0}));
            camera.AddComponent<engine::Camera>();
            GameObject& zoomed = GameObject::Create("Zoomed");
            zoomed.transform().set_rotation(engine::Quaternion::Euler({70, 0, 0}));
            rig = &camera.AddComponent<CameraRig>();
            rig->zoomedCamAngle = zoomed;
            // The map runs from -500 to 500 on both axes, so the short pans of these tests stay
            // far from its borders.
            rig->mapSize = {-500, -500, 1000, 1000};
            if (withController) {
                controller = &GameObject::Create("Input").AddComponent<InputController>();
                // The middle button has id 2 and is seen only when three buttons are tracked; the
                // centring test needs it.
                controller->trackMouseButtons = 3;
            }
            GameObject& schemes = GameObject::Create("Schemes");
            mouse = &schemes.AddComponent<KeyboardMouseInput>();
            mouse->cameraRig = rig;
            touch = &schemes.AddComponent<TouchInput>();
            touch->cameraRig = rig;
            // Shares its object with both schemes and is added after them. No default is assigned
            // here, yet it starts with the touch scheme.
            switcher = &schemes.AddComponent<InputSchemeSwitcher>();
        });
    }

    /// Where the rig's view puts a screen point on the floor, seen from where the camera is
    /// meant to be.
    Vector3 FloorUnder(Vector2 screen) { return *rig->FloorPointUnder(screen); }

    // Brings the mouse scheme on by moving the cursor one pixel, then puts the cursor back in the
    // centre, where no screen edge pans the view.
    void UseMouse() {
        Input::SetMousePosition({kCentre.x + 1, kCentre.y, 0});
        Frames(1);
        Input::SetMousePosition({kCentre.x, kCentre.y, 0});
        Frames(1);
        ASSERT_TRUE(mouse->enabled());
    }

    CameraRig* rig = nullptr;
    InputController* controller = nullptr;
    KeyboardMouseInput* mouse = nullptr;
    TouchInput* touch = nullptr;
    InputSchemeSwitcher* switcher = nullptr;
};

TEST_F(InputSchemeTest, TheSwitcherStartsWithTheDefaultAndFollowsTheLastInput) {
    Build();
    EXPECT_TRUE(touch->enabled());
    EXPECT_FALSE(mouse->enabled());
    EXPECT_EQ(switcher->currentScheme(), touch);

    Input::SetHeld(KeyCode::W, true);
    Frames(1);
    EXPECT_TRUE(mouse->enabled());
    EXPECT_FALSE(touch->enabled());
    EXPECT_EQ(switcher->currentScheme(), mouse);
    Input::SetHeld(KeyCode::W, false);
    // Three frames without input must not fall back to the default scheme.
    Frames(3);
    EXPECT_EQ(switcher->currentScheme(), mouse) << "the last scheme stays without input";

    Input::PressTouch(0, {100, 100});
    Frames(1);
    EXPECT_EQ(switcher->currentScheme(), touch);
    EXPECT_FALSE(mouse->enabled());
    Input::SetHeld(KeyCode::W, true);
    Frames(1);
    EXPECT_EQ(switcher->currentScheme(), touch)
        << "a key counts for nothing while a finger is down";
    // Key and finger both go up, and a frame runs, before the button is pressed, so the switch to
    // the mouse comes from the button alone.
    Input::SetHeld(KeyCode::W, false);
    Input::ReleaseTouch(0);
    Frames(1);
    Input::SetMouseButton(0, true);
    Frames(1);
    EXPECT_EQ(switcher->currentScheme(), mouse);
}

TEST_F(InputSchemeTest, ASchemeSwitchedOnReadsTheInputOfTheFrameThatCalledForIt) {
    Build();
    // At the furthest zoom the pan speed is at its full share of 1, so the expected step needs no
    // zoom factor.
    rig->SetZoom(rig->furthestZoom);
    ASSERT_EQ(switcher->currentScheme(), touch);
    const Vector3 before = rig->lookPosition();
    Input::SetHeld(KeyCode::D, true);
    Frames(1);
    ASSERT_EQ(switcher->currentScheme(), mouse);
    // One frame both switches the scheme and pans by a whole step. If the scheme began reading
    // input a frame later, the look point would not have moved yet.
    ExpectNear(before + Vector3{1, 0, 0} * (kDt * 30), rig->lookPosition());
    Input::SetHeld(KeyCode::D, false);
}

TEST_F(InputSchemeTest, WithoutADefaultNoSchemeIsOnUntilOneIsCalledFor) {
    // This scene has no touch scheme, so the switcher finds no default. It logs an error and
    // leaves the mouse scheme off, but a key can still call for it.
    LoadScene("NoDefault", [this] {
        controller = &GameObject::Create("Input").AddComponent<InputController>();
        GameObject& schemes = GameObject::Create("Schemes");
        mouse = &schemes.AddComponent<KeyboardMouseInput>();
        switcher = &schemes.AddComponent<InputSchemeSwitcher>();
    });
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[InputSchemeSwitcher] Default scheme not set."));
    EXPECT_FALSE(mouse->enabled());
    EXPECT_EQ(switcher->currentScheme(), nullptr);
    Input::SetHeld(KeyCode::A, true);
    Frames(1);
    EXPECT_TRUE(mouse->enabled());
}

TEST_F(InputSchemeTest, ASchemeWithoutTheRecogniserSaysSoAndListensToNothing) {
    Build(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UI] Touch UI requires InputController"));
    // The touch scheme complains while the scene loads because it comes on first; the mouse scheme
    // complains only after a key has switched it on.
    Input::SetHeld(KeyCode::D, true);
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[UI] Keyboard and Mouse UI requires InputController"));
}

TEST_F(InputSchemeTest, ThePanSpeedDropsToItsNearShareAtTheNearestZoom) {
    Build();
    rig->SetZoom(rig->nearestZoom);
    // The share runs from 0.2 at the nearest zoom to 1 at the furthest; without a rig there is no
    // zoom to go by and it is 1.
    EXPECT_FLOAT_EQ(mouse->GetPanSpeedForZoomLevel(), 0.2f);
    rig->SetZoom(rig->furthestZoom);
    EXPECT_FLOAT_EQ(mouse->GetPanSpeedForZoomLevel(), 1);
    mouse->cameraRig = nullptr;
    EXPECT_FLOAT_EQ(mouse->GetPanSpeedForZoomLevel(), 1);
}

TEST_F(InputSchemeTest, HeldKeysPanAtTheEdgeSpeed) {
    Build();
    rig->SetZoom(rig->furthestZoom);
    struct KeyCase {
        KeyCode key;
        Vector3 direction;
    };
    for (const KeyCase& c :
         {KeyCase{KeyCode::D, {1, 0, 0}}, KeyCase{KeyCode::LeftArrow, {-1, 0, 0}},
          KeyCase{KeyCode::W, {0, 0, 1}}, KeyCase{KeyCode::DownArrow, {0, 0, -1}}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Input::SetHeld(c.key, true);
        Frames(1);  // the scheme may come on in this frame
        // Read after the frame that may switch schemes, so exactly three frames of panning lie
        // between the two positions.
        const Vector3 before = rig->lookPosition();
        Frames(3);
        ExpectNear(before + c.direction * (3 * kDt * 30), rig->lookPosition());
        // Released for a frame before the next case; a key still held would add its direction to
        // the next one.
        Input::SetHeld(c.key, false);
        Frames(1);
    }
}

TEST_F(InputSchemeTest, TheCursorNearAnEdgePansFasterTheNearerItIs) {
    Build();
    UseMouse();
    rig->SetZoom(rig->furthestZoom);
    struct EdgeCase {
        Vector2 at;
        Vector3 perFrame;
    };
    // Within 40 px of an edge the speed is full * (1 + ln(depth / 40)), with depth counted inwards
    // from the band's start. At the very edge the depth is 40 and the speed is full.
    const float full = kDt * 30;
    // A cursor at y = 20 is 20 px deep: 1 + ln(0.5) is about 0.31 of the full speed.
    const float partial = full * (1 + std::log(20.0f / 40));
    // At x = 1919 the depth is 39, about 0.97 of full speed. At x = 30 it is 10, where 1 +
    // ln(0.25) is negative and must count as zero; panning begins about 40 / e = 14.7 px deep. In
    // the corner both axes pan independently.
    for (const EdgeCase& c : {EdgeCase{{0, 540}, {-full, 0, 0}},
                              EdgeCase{{1919, 540}, {full * (1 + std::log(39.0f / 40)), 0, 0}},
                              EdgeCase{{960, 20}, {0, 0, -partial}},
                              EdgeCase{{30, 540}, {0, 0, 0}},  // not yet 1/e of the band deep
                              EdgeCase{{0, 1079}, {-full, 0, full * (1 + std::log(39.0f / 40))}}}) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
        Input::SetMousePosition({c.at.x, c.at.y, 0});
        // Lets the cursor's jump settle, so the next frame measures steady panning alone.
        Frames(1);
        const Vector3 before = rig->lookPosition();
        Frames(1);
        ExpectNear(before + c.perFrame, rig->lookPosition());
    }
    Input::SetMousePosition({-5, 540, 0});
    Frames(1);
    const Vector3 before = rig->lookPosition();
    Frames(1);
    // Outside the window nothing pans.
    ExpectNear(before, rig->lookPosition());
}

TEST_F(InputSchemeTest, ARightDragKeepsPanningByItsOffsetFromWhereItBegan) {
    Build();
    UseMouse();
    rig->SetZoom(rig->furthestZoom);
    Input::SetMouseButton(1, true);
    // The press needs a frame of its own at the centre, since that point is what later offsets are
    // measured from.
    Frames(1);
    Input::SetMousePosition({kCentre.x + 80, kCentre.y - 40, 0});
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        const Vector3 before = rig->lookPosition();
        Frames(1);
        // The cursor rests 80 px right and 40 px down from the start, and each frame pans by that
        // offset times kDt * 15 / 40. A speed taken from the cursor's movement would be zero here.
        ExpectNear(before + Vector3{80, 0, -40} * (kDt * 15 / 40), rig->lookPosition());
    }
    Input::SetMouseButton(1, false);
    Frames(1);
    const Vector3 before = rig->lookPosition();
    Frames(1);
    ExpectNear(before, rig->lookPosition());
}

TEST_F(InputSchemeTest, TheWheelZoomsTowardsThePointUnderTheCursor) {
    Build();
    UseMouse();
    // Off centre but clear of the edge bands, so the look point shifts because of the zoom and not
    // because of edge panning.
    const Vector2 cursor{1500, 800};
    Input::SetMousePosition({cursor.x, cursor.y, 0});
    Frames(1);
    // The floor point, look point and zoom are all taken before the wheel turns, because the
    // formula below starts from the old view.
    const Vector3 under = FloorUnder(cursor);
    const Vector3 lookBefore = rig->lookPosition();
    const float zoomBefore = rig->zoomDist();
    Input::ScrollForNextFrame(4);
    Frames(1);
    EXPECT_FLOAT_EQ(rig->rawZoomDist(), zoomBefore - 4);
    // The look point moved towards the cursor's floor point by the share the zoom closed in.
    const float share = 1 - rig->zoomDist() / zoomBefore;
    ExpectNear(lookBefore + (under - lookBefore) * share, rig->lookPosition(), 1e-2f);
    EXPECT_GT(rig->lookPosition().x, lookBefore.x);
}

TEST_F(InputSchemeTest, TheWheelPastTheFurthestZoomSpringsBack) {
    Build();
    UseMouse();
    rig->SetZoom(rig->furthestZoom);
    Input::ScrollForNextFrame(-10);
    Frames(1);
    // Read back from the rig, not assumed to be 50, so the check holds even if the spring has
    // already pulled it in during this frame.
    const float pulled = rig->rawZoomDist();
    EXPECT_GT(pulled, rig->furthestZoom);
    // Past the limit of 40 the shown distance grows with the logarithm of the excess: a raw
    // distance of 49 shows as 40 + log10(10) = 41.
    EXPECT_NEAR(rig->zoomDist(), 40 + std::log10(pulled - 40 + 1), 1e-3f);
    Frames(60);
    EXPECT_NEAR(rig->rawZoomDist(), rig->furthestZoom, 1e-3f);
}

TEST_F(InputSchemeTest, OneNotchZoomsOnceAfterTheSchemeWentOffAndOnAgain) {
    Build();
    UseMouse();
    // If Deactivate left the wheel listener behind, three rounds would leave three extra ones, and
    // a single notch would zoom by 4 instead of 1.
    for (int i = 0; i < 3; ++i) {
        mouse->Deactivate(nullptr);
        Frames(1);
        mouse->Activate(nullptr);
        Frames(1);
    }
    const float before = rig->rawZoomDist();
    Input::ScrollForNextFrame(1);
    Frames(1);
    EXPECT_FLOAT_EQ(rig->rawZoomDist(), before - 1);
}

TEST_F(InputSchemeTest, TheMiddleButtonCentresOnTheFloorUnderTheCursor) {
    Build();
    UseMouse();
    GameObject& target = GameObject::Create("Target");
    // Tracking is set up so the test can see that centring by hand ends it; otherwise the rig
    // would still have an object to follow.
    rig->TrackObject(&target);
    const Vector2 cursor{400, 300};
    Input::SetMousePosition({cursor.x, cursor.y, 0});
    Frames(1);
    const Vector3 under = FloorUnder(cursor);
    Input::SetMouseButton(2, true);
    Frames(1);
    ExpectNear({under.x, 0, under.z}, rig->lookPosition(), 1e-2f);
    EXPECT_EQ(rig->trackingObject(), nullptr);
}

TEST_F(InputSchemeTest, AFingerDragsTheFloorAlong) {
    Build();
    Input::PressTouch(0, {960, 540});
    Frames(1);
    Input::MoveTouch(0, {1060, 600});
    // Worked out before the frame moves the rig. Shifting the look point by the old floor point
    // minus the new one keeps the same spot of floor under the finger.
    const Vector3 expected = rig->lookPosition() + FloorUnder({960, 540}) - FloorUnder({1060, 600});
    Frames(1);
    ExpectNear(expected, rig->lookPosition(), 1e-2f);
}

TEST_F(InputSchemeTest, TwoFingersShareTheirDragAndPinchingInDoublesTheZoom) {
    Build();
    rig->SetZoom(20);
    Input::PressTouch(0, {760, 540});
    Input::PressTouch(1, {1160, 540});
    Frames(2);
    const float rawBefore = rig->rawZoomDist();
    // Both fingers slide right by the same amount, keeping their distance: no zoom.
    const Vector3 lookBefore = rig->lookPosition();
    // The floor distance of a 100 px slide by one finger. Two fingers panning half of it each add
    // up to this once, where two full pans would move the view twice as far.
    const Vector3 perFinger = FloorUnder({760, 540}) - FloorUnder({860, 540});
    Input::MoveTouch(0, {860, 540});
    Input::MoveTouch(1, {1260, 540});
    Frames(1);
    EXPECT_FLOAT_EQ(rig->rawZoomDist(), rawBefore);
    EXPECT_NEAR(rig->lookPosition().x, lookBefore.x + perFinger.x, 0.05f)
        << "each of the two drags pans half its floor movement";
    // Their distance halved: the zoom asked for doubles.
    Input::MoveTouch(0, {960, 540});
    Input::MoveTouch(1, {1160, 540});
    Frames(1);
    EXPECT_FLOAT_EQ(rig->rawZoomDist(), rawBefore * 2);
}

TEST_F(InputSchemeTest, APinchWithAFingerFarBeyondAnyScreenLeavesTheCameraANumber) {
    // The first value is finite but overflows a float when squared; the second is already
    // infinite. Build runs again for each, so neither round inherits the other's camera.
    for (const float far : {1e20f, std::numeric_limits<float>::infinity()}) {
        Build();
        Input::PressTouch(0, {900, 540});
        Input::PressTouch(1, {1000, 540});
        Frames(1);
        Input::MoveTouch(1, {far, 540});
        Frames(1);
        Input::MoveTouch(1, {1100, 540});
        Frames(1);
        Input::ReleaseTouch(0);
        Input::ReleaseTouch(1);
        // Gives any glide or zoom spring left by the release time to run, so a bad value still
        // held by the scheme or the rig would reach the positions checked below.
        Frames(10);
        EXPECT_TRUE(rig->lookPosition().isFinite()) << far;
        EXPECT_TRUE(rig->cameraPosition().isFinite()) << far;
        EXPECT_TRUE(std::isfinite(rig->zoomDist())) << far;
        EXPECT_TRUE(touch->flickDirection().isFinite()) << far;
        EXPECT_TRUE(rig->transform().position().isFinite()) << far;

        // A finger still drags the floor along.
        Input::PressTouch(0, {960, 540});
        Frames(1);
        const Vector3 before = rig->lookPosition();
        Input::MoveTouch(0, {1000, 560});
        Frames(1);
        // Finite numbers alone could also come from a rig that has stopped responding, so an
        // ordinary drag must still move it.
        EXPECT_NE(rig->lookPosition(), before) << far;
        Input::ReleaseTouch(0);
        Frames(1);
    }
}

TEST_F(InputSchemeTest, AReleasedFlickGlidesOnAndDecays) {
    Build();
    Input::PressTouch(0, {960, 540});
    Frames(1);
    Input::MoveTouch(0, {1010, 540});
    Frames(1);
    Input::ReleaseTouch(0);
    Frames(1);
    // Read after the frame of the release; the next frame moves the view by this flick times kDt
    // and then leaves 0.2 of it.
    const Vector3 flick = touch->flickDirection();
    ASSERT_GT(flick.sqrMagnitude(), 0);
    EXPECT_LT(flick.x, 0) << "the floor goes with the finger, so the view glides the other way";
    const Vector3 before = rig->lookPosition();
    Frames(1);
    ExpectNear(before + flick * kDt, rig->lookPosition(), 1e-3f);
    ExpectNear(flick * 0.2f, touch->flickDirection(), 1e-3f);
    // A new press stops the glide at once.
    Input::PressTouch(0, {960, 540});
    Frames(1);
    EXPECT_EQ(touch->flickDirection(), Vector3::zero());
    // The second touch did not move, so letting it go must not bring the old glide back.
    Input::ReleaseTouch(0);
    Frames(1);
    const Vector3 stopped = rig->lookPosition();
    Frames(3);
    ExpectNear(stopped, rig->lookPosition(), 1e-4f);
}

TEST_F(InputSchemeTest, AGlideDiesAwayByItsDecayEachFrame) {
    Build();
    Input::PressTouch(0, {960, 540});
    Frames(1);
    Input::MoveTouch(0, {1010, 540});
    Frames(1);
    Input::ReleaseTouch(0);
    Frames(1);
    const Vector3 flick = touch->flickDirection();
    const Vector3 start = rig->lookPosition();
    // After 30 frames the remaining flick is 0.2 to the power of 30, far below the tolerance, so
    // the finite sum matches the full series: 1 / (1 - 0.2) = 1.25 frames' worth of the first
    // flick.
    Frames(30);
    // The rest of the glide is a geometric series: flick dt (1 + 0.2 + 0.04 + ...).
    ExpectNear(start + flick * (kDt / (1 - 0.2f)), rig->lookPosition(), 1e-3f);
}

TEST_F(InputSchemeTest, AFlickReleasedWithoutFrameTimeAddsNoMotion) {
    Build();
    Input::PressTouch(0, {960, 540});
    Frames(1);
    Input::MoveTouch(0, {1010, 540});
    Frames(1);
    // With time stopped the frame of the release lasts zero seconds. A flick is a distance per
    // second, so dividing by that time would give infinity or NaN; zero is expected instead.
    engine::Time::set_timeScale(0);
    Input::ReleaseTouch(0);
    Frames(1);
    EXPECT_EQ(touch->flickDirection(), Vector3::zero());
    const Vector3 before = rig->lookPosition();
    // Time runs again before the last frames, so a flick still stored would show up as movement.
    engine::Time::set_timeScale(1);
    Frames(3);
    EXPECT_TRUE(std::isfinite(rig->lookPosition().x));
    ExpectNear(before, rig->lookPosition());
}

}  // namespace
