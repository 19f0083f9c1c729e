// The level camera rig: its start from the camera's own view, the springy zoom and its decay,
// the look point kept where the view stays inside the map, the smoothing, following an object,
// and the initial zoom and look point.

#include "Scripts/Core/Camera/CameraRig.h"
#include "support/EngineTest.h"
#include "support/Near.h"

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/rendering/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using Core::Camera::CameraInitialState;
using Core::Camera::CameraRig;
using engine::GameObject;
using engine::Vector3;

using testsupport::ExpectNear;

class CameraRigTest : public testsupport::EngineTest {
protected:
    static constexpr float kTilt = 45;
    // Lies between the rig's zoom limits of 15 and 40, so the starting distance is taken over
    // without being limited.
    static constexpr float kStartDistance = 30;

    /// A camera 30 units from the origin looking down at 45 degrees along +z; the zoomed angle
    /// looks down at 80 degrees. `setUp` adjusts the rig before it is created.
    template <class F = void (*)(CameraRig&)>
    void Build(F setUp = [](CameraRig&) {}) {
        // The counter gives each load its own scene name, so a test may call Build repeatedly, as
        // the initial state test does in a loop.
        LoadScene("Rig" + std::to_string(++m_Loads), [&] {
            GameObject& zoomed = GameObject::Create("ZoomedAngle");
            zoomed.transform().set_rotation(engine::Quaternion::Euler({80, 0, 0}));
            GameObject& object = GameObject::Create("Camera");
            const float radians = kTilt * 3.14159265f / 180;
            // At 45 degrees and 30 units the camera stands near (0, 21.2, -21.2), and its line of
            // sight meets the floor y = 0 exactly at the origin.
            object.transform().set_position(
                {0, kStartDistance * std::sin(radians), -kStartDistance * std::cos(radians)});
            object.transform().set_rotation(engine::Quaternion::Euler({kTilt, 0, 0}));
            object.AddComponent<engine::Camera>();
            rig = &object.AddComponent<CameraRig>();
            rig->zoomedCamAngle = zoomed;
            // A map of 1000 by 1000 units around the origin keeps its edges far from the points
            // the tests pan to, so the look point is limited only where a test sets a smaller map.
            rig->mapSize = {-500, -500, 1000, 1000};
            // Runs last so a test can override the values set above, yet still inside the scene
            // builder, before the rig has started.
            setUp(*rig);
        });
    }

    // Null until a scene is built. The scene owns the component, and each new Build makes this
    // point at the new rig.
    CameraRig* rig = nullptr;

private:
    int m_Loads = 0;
};

TEST_F(CameraRigTest, StartsLookingWhereTheCameraMeetsTheFloorAtItsOwnDistance) {
    Build();
    ExpectNear({0, 0, 0}, rig->lookPosition());
    ExpectNear({0, 0, 0}, rig->currentLookPosition());
    EXPECT_NEAR(rig->zoomDist(), kStartDistance, 1e-3f);
    // Inside the limits the raw and the used zoom are the same number; they part only when a
    // springy zoom goes past a limit.
    EXPECT_EQ(rig->rawZoomDist(), rig->zoomDist());
    // The ratio runs from 0 at the nearest zoom, 15, to 1 at the furthest, 40, so a distance of 30
    // gives 15 / 25 = 0.6.
    EXPECT_FLOAT_EQ(rig->CalculateZoomRatio(), (kStartDistance - 15) / 25);
}

TEST_F(CameraRigTest, ACameraLookingAwayFromTheFloorLeavesTheLookPointUnset) {
    LoadScene("Sky", [&] {
        GameObject& object = GameObject::Create("Camera");
        object.transform().set_position({3, 10, 3});
        // A pitch of -30 tilts the view upwards from a height of 10, so its ray never meets the
        // floor and there is no point to start from.
        object.transform().set_rotation(engine::Quaternion::Euler({-30, 0, 0}));
        object.AddComponent<engine::Camera>();
        rig = &object.AddComponent<CameraRig>();
    });
    ExpectNear({0, 0, 0}, rig->lookPosition());
}

TEST_F(CameraRigTest, TheCameraAngleGoesFromTheZoomedAngleToItsOwn) {
    Build();
    const float radians80 = 80 * 3.14159265f / 180;
    const float radians45 = kTilt * 3.14159265f / 180;
    rig->SetZoom(rig->nearestZoom);
    // The vector has length 1 and points from the look point back to the camera: about (0, 0.985,
    // -0.174) for a view looking down at 80 degrees.
    ExpectNear({0, std::sin(radians80), -std::cos(radians80)}, rig->GetToCamVector());
    rig->SetZoom(rig->furthestZoom);
    // At the furthest zoom the camera's own 45 degrees apply, giving about (0, 0.707, -0.707).
    ExpectNear({0, std::sin(radians45), -std::cos(radians45)}, rig->GetToCamVector());
    // The furthest zoom is 40, so the camera is meant to stand 40 of those unit vectors away from
    // the look point.
    ExpectNear(rig->lookPosition() + rig->GetToCamVector() * 40, rig->cameraPosition());
}

// One row of the zoom table: the distance passed to SetZoom and the distance the rig should then
// work with, for a springy or a firm rig.
struct ZoomCase {
    const char* name;
    bool springy;
    float asked;
    float used;
};

void PrintTo(const ZoomCase& c, std::ostream* os) {
    *os << c.name;
}

class ZoomTableTest : public CameraRigTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomTableTest, TheZoomUsedForTheZoomAsked) {
    Build([](CameraRig& r) { r.springyZoom = GetParam().springy; });
    rig->SetZoom(GetParam().asked);
    EXPECT_NEAR(rig->zoomDist(), GetParam().used, 1e-4f);
    // A springy rig keeps the asked distance as its raw zoom, even 500, because the spring back
    // starts from there. A firm rig limits both values at once.
    EXPECT_FLOAT_EQ(rig->rawZoomDist(), GetParam().springy ? GetParam().asked : GetParam().used);
}

// Past a limit the springy zoom gives way by log10(1 + overshoot). Asking for 49 overshoots 40 by
// 9, and log10(10) = 1 gives 41; asking for 6 goes 9 below 15 and gives 14. The overshoot counts
// for at most 20, so 500 gives 40 + log10(21), about 41.3.
INSTANTIATE_TEST_SUITE_P(Zooms, ZoomTableTest,
                         ::testing::Values(ZoomCase{"SpringyInside", true, 25, 25},
                                           ZoomCase{"SpringyPastTheFurthest", true, 49, 41},
                                           ZoomCase{"SpringyCappedAtTheMaximum", true, 500,
                                                    40 + std::log10(21.0f)},
                                           ZoomCase{"SpringyPastTheNearest", true, 6, 14},
                                           ZoomCase{"FirmPastTheFurthest", false, 49, 40},
                                           ZoomCase{"FirmPastTheNearest", false, 6, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRigTest, ASpringyZoomSpringsBackAtItsRecoverSpeedAndNeverPastTheLimit) {
    Build();
    // One start lies 15 past the furthest limit and the other 10 short of the nearest, so the
    // decay is tried in both directions.
    for (const float start : {55.0f, 5.0f}) {
        SCOPED_TRACE(start);
        rig->SetZoom(start);
        const float limit = start > 40 ? 40.0f : 15.0f;
        float raw = rig->rawZoomDist();
        const float dt = engine::Time::deltaTime();
        rig->ZoomDecay();
        // Each decay closes 20 * dt of the gap between the raw zoom and the limit. With a dt of
        // 0.01, a raw zoom of 55 would move a fifth of the way to 40, to 52.
        EXPECT_NEAR(rig->rawZoomDist(), raw + (limit - raw) * 20 * dt, 1e-4f);
        for (int i = 0; i < 40; ++i) {
            raw = rig->rawZoomDist();
            rig->ZoomDecay();
            // Measured as a distance from the limit, so the same check serves for a zoom coming
            // down to 40 and one coming up to 15.
            EXPECT_LE(std::fabs(rig->rawZoomDist() - limit), std::fabs(raw - limit));
        }
        EXPECT_NEAR(rig->rawZoomDist(), limit, 1e-3f);
        EXPECT_NEAR(rig->zoomDist(), limit, 1e-3f);
    }
}

TEST_F(CameraRigTest, AFirmZoomDoesNotDecay) {
    Build([](CameraRig& r) { r.springyZoom = false; });
    rig->SetZoom(25);
    rig->ZoomDecay();
    EXPECT_FLOAT_EQ(rig->rawZoomDist(), 25);
}

TEST_F(CameraRigTest, TheLookPointStaysWhereTheViewStaysInsideTheMap) {
    Build([](CameraRig& r) { r.mapSize = {-100, -100, 200, 200}; });
    rig->SetZoom(20);
    const engine::Rect bounds = rig->lookBounds();
    // With an empty width or height the minimum and maximum would coincide, and the edge checks
    // below would no longer tell one side from the other.
    ASSERT_GT(bounds.width, 0);
    ASSERT_GT(bounds.height, 0);
    // Both pushes are far longer than the 200-unit map. The first drives the look point to the low
    // corner, and the second carries it from there across to the high one.
    for (const Vector3 push : {Vector3{-500, 0, -500}, Vector3{1000, 0, 1000}}) {
        rig->PanCamera(push);
        const Vector3 look = rig->lookPosition();
        // An exact comparison works because a limited look point takes the value of the bound
        // itself. The rectangle lies on the floor, so its y stands for world z.
        EXPECT_TRUE(look.x == bounds.xMin() || look.x == bounds.xMax());
        EXPECT_TRUE(look.z == bounds.yMin() || look.z == bounds.yMax());
        // Seen from where it is meant to be, the view's near edge and far corner are on the map.
        GameObject& probe = GameObject::Create("Probe");
        // The probe takes the pose the rig is heading for. No frame runs in this test, so the
        // rig's own transform has not moved there yet.
        probe.transform().set_position(rig->cameraPosition());
        probe.transform().set_forward(look - rig->cameraPosition());
        auto& camera = probe.AddComponent<engine::Camera>();
        const auto floor = [&](float x, float y) {
            const engine::Ray ray = camera.ScreenPointToRay({x, y, 0});
            // The raycast result is dereferenced without a check, so this helper suits only views
            // whose corner rays all meet the floor.
            return ray.GetPoint(*rig->floorPlane().Raycast(ray));
        };
        const Vector3 bottomLeft = floor(0, 0);
        const Vector3 topLeft = floor(0, static_cast<float>(engine::Screen::height()));
        EXPECT_GE(bottomLeft.x, -100 - 1e-3f);
        // The near right corner is the left one mirrored about the look point, as the camera is
        // not turned sideways. With the look point at x = 10 and the left corner at -5, the right
        // one is at 25.
        EXPECT_LE(2 * look.x - bottomLeft.x, 100 + 1e-3f);
        EXPECT_GE(bottomLeft.z, -100 - 1e-3f);
        // The far edge is taken from the top of the screen, where the view reaches furthest along
        // +z.
        EXPECT_LE(topLeft.z, 100 + 1e-3f);
        // Removed at once, so the second push does not run with the first probe camera still in
        // the scene.
        engine::DestroyImmediate(probe);
    }
}

TEST_F(CameraRigTest, APanOrZoomThatIsNoNumberLeavesTheRigAsItWas) {
    Build();
    rig->SetZoom(20);
    rig->PanCamera({3, 0, 4});
    const Vector3 look = rig->lookPosition();
    const Vector3 camera = rig->cameraPosition();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    // The last vector has its bad number in y, which a pan over the floor does not use; the look
    // point must stay put all the same.
    for (const Vector3 pan :
         {Vector3{kInf, 0, 0}, Vector3{0, 0, -kInf}, Vector3{nan, 0, 0}, Vector3{0, nan, 0}}) {
        rig->PanCamera(pan);
        // PanTo ignores y, so for the vector whose only bad number is y it would be a valid move
        // to the origin. That one is left out.
        if (!std::isfinite(pan.x) || !std::isfinite(pan.z))
            rig->PanTo(pan);
        // A tolerance of 0 asks for the very same position, not one close to it.
        ExpectNear(look, rig->lookPosition(), 0);
        ExpectNear(camera, rig->cameraPosition(), 0);
    }
    for (const float zoom : {kInf, -kInf, nan}) {
        // An infinite zoom must not be treated as a very large one and limited: the rig keeps 20,
        // in the raw value as well.
        rig->SetZoom(zoom);
        EXPECT_FLOAT_EQ(rig->zoomDist(), 20);
        EXPECT_FLOAT_EQ(rig->rawZoomDist(), 20);
    }
    // A bad number kept anywhere in the smoothing would reach the transform once frames run and
    // stay there, so a few are run before the last check.
    Frames(3);
    EXPECT_TRUE(rig->transform().position().isFinite());
}

TEST_F(CameraRigTest, AViewWiderThanTheMapPinsTheLookPointToALine) {
    // The map is only 4 units wide but 300 long, so at a zoom of 30 the view is too wide for it
    // while still fitting lengthwise.
    Build([](CameraRig& r) { r.mapSize = {-2, -150, 4, 300}; });
    rig->SetZoom(30);
    // The width stops at 0 instead of turning negative, which leaves a single x for the look
    // point.
    EXPECT_EQ(rig->lookBounds().width, 0);
    rig->PanCamera({25, 0, 3});
    EXPECT_FLOAT_EQ(rig->lookPosition().x, rig->lookBounds().x);
    // The same pan of 3 along z goes through in full, so the two axes are limited independently.
    EXPECT_NEAR(rig->lookPosition().z, 3, 1e-4f);
}

TEST_F(CameraRigTest, TheCameraGlidesToWhereItIsMeantToBeAndStandsStillWithoutGameTime) {
    Build([](CameraRig& r) {
        // Damping makes the rig take several frames to arrive; the single-frame check below needs
        // it to be still on its way.
        r.lookDampFactor = 0.2f;
        r.movementDampFactor = 0.3f;
    });
    rig->PanTo({6, 4, -5});
    // The target moves at once and is put on the floor, so the y of 4 is dropped; only the current
    // look point and the transform lag behind.
    ExpectNear({6, 0, -5}, rig->lookPosition());
    const Vector3 before = rig->transform().position();
    // At time scale 0 frames still run but no game time passes, so the smoothing must not advance
    // by even a small step.
    engine::Time::set_timeScale(0);
    Frames(5);
    ExpectNear(before, rig->transform().position());
    engine::Time::set_timeScale(1);
    Frames(1);
    // After one frame the current look point lies strictly between start and target: it has set
    // off, but has not jumped there.
    EXPECT_GT(rig->currentLookPosition().x, 0);
    EXPECT_LT(rig->currentLookPosition().x, 6);
    // Enough frames for the glide to settle within a hundredth of a unit, after which the rig must
    // also face from its position to the look point.
    Frames(90);
    ExpectNear(rig->lookPosition(), rig->currentLookPosition(), 1e-2f);
    ExpectNear(rig->cameraPosition(), rig->transform().position(), 1e-2f);
    ExpectNear((rig->lookPosition() - rig->cameraPosition()).normalized(),
               rig->transform().forward(), 1e-2f);
}

TEST_F(CameraRigTest, AFollowedObjectIsFollowedUntilItIsSwitchedOff) {
    Build();
    GameObject& target = GameObject::Create("Target");
    target.transform().set_position({5, 2, 5});
    rig->TrackObject(&target);
    // Tracking moves the look point immediately, before any frame has run, and drops the target's
    // height of 2.
    ExpectNear({5, 0, 5}, rig->lookPosition());
    target.transform().set_position({8, 0, 1});
    Frames(1);
    ExpectNear({8, 0, 1}, rig->lookPosition());
    target.SetActive(false);
    target.transform().set_position({-8, 0, 1});
    Frames(1);
    // An inactive target is let go by the rig itself during its frame; no call is needed to stop
    // the tracking.
    EXPECT_EQ(rig->trackingObject(), nullptr);
    // The frame that saw it switched off still followed it there.
    ExpectNear({-8, 0, 1}, rig->lookPosition());
    // Switching the object on again does not resume the tracking, so its move to the origin leaves
    // the look point at (-8, 0, 1).
    target.SetActive(true);
    target.transform().set_position({0, 0, 0});
    Frames(1);
    ExpectNear({-8, 0, 1}, rig->lookPosition());
}

TEST_F(CameraRigTest, TheInitialStateSetsTheFirstZoomAndLookPoint) {
    for (const auto mode : {CameraInitialState::StartZoomMode::NearestZoom,
                            CameraInitialState::StartZoomMode::FurthestZoom,
                            CameraInitialState::StartZoomMode::NoChange}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Build([mode](CameraRig& r) {
            // Added to the rig's own object while the scene is being built, so it is in place when
            // the rig starts and takes its first zoom.
            auto& initial = r.gameObject().AddComponent<CameraInitialState>();
            initial.startZoomMode = mode;
            GameObject& at = GameObject::Create("LookHere");
            // The height of 3 must vanish: the look point expected below is (7, 0, -4), on the
            // floor.
            at.transform().set_position({7, 3, -4});
            initial.initialLookAt = at;
        });
        // The two limits are 15 and 40; with NoChange the rig keeps the camera's own distance of
        // 30 from the floor point.
        const float expected = mode == CameraInitialState::StartZoomMode::NearestZoom    ? 15
                               : mode == CameraInitialState::StartZoomMode::FurthestZoom ? 40
                                                                                         : 30;
        EXPECT_NEAR(rig->zoomDist(), expected, 1e-3f);
        ExpectNear({7, 0, -4}, rig->lookPosition());
    }
}

}  // namespace
